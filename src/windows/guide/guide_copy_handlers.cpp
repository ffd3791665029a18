/*
 * Fills the main window's recording fields from a programme copied out of the guide, then has the
 * stop time worked out from the duration.
 */
#include <QComboBox>
#include <QLineEdit>

#include "rules/guide/guide_copy.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"

namespace orvex {

// Each write fires the field's change event, as typing would.
void frmmain::CopyGuideProgramme(const GuideCopy& copy) {
  cbSource->setCurrentIndex(0);
  // An index outside the list keeps the present channel.
  if (copy.channelIndex >= 0 && copy.channelIndex < cbChannel->count()) {
    cbChannel->setCurrentIndex(copy.channelIndex);
  }
  edFilename->setText(copy.fileName);
  edYear->setText(copy.year);
  edMonth->setText(copy.month);
  edDay->setText(copy.day);
  edHour->setText(copy.hour);
  edMin->setText(copy.minute);
  udnDurationM->ShowValue(copy.durationMinutes);
  // Ninety minutes become "5400". StopFromDuration follows once start and duration are in.
  edDuration->setText(QString::number(copy.durationMinutes * 60));
  StopFromDuration();
}

}  // namespace orvex

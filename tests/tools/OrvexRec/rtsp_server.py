#!/usr/bin/python3
"""A live RTSP stream on the loopback address for the recording tool's tests.

Serves an MPEG-2 test picture in MPEG-TS over RTP at rtsp://127.0.0.1:PORT/live, writes PORT on
its first line of standard output, and ends when its standard input closes or after two
minutes, whichever comes first.
"""
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402

PIPELINE = (
    "( videotestsrc is-live=true ! video/x-raw,width=352,height=288,framerate=25/1 ! "
    "videoconvert ! mpeg2enc ! mpegvideoparse ! mpegtsmux ! rtpmp2tpay name=pay0 pt=33 )"
)
LIFETIME_SECONDS = 120


def main():
    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service("0")  # any free port
    factory = GstRtspServer.RTSPMediaFactory()
    factory.set_launch(PIPELINE)
    factory.set_shared(True)
    server.get_mount_points().add_factory("/live", factory)
    if not server.attach(None):
        sys.exit("cannot listen")
    print(server.get_bound_port(), flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP | GLib.IO_IN, lambda *_: loop.quit())
    GLib.timeout_add_seconds(LIFETIME_SECONDS, loop.quit)
    loop.run()


if __name__ == "__main__":
    main()

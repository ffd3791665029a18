// Follows the stand-in and the rule: exactly the helper's units (verb start) for an active local
// user; those units and logind's power-off and hibernation for the group orvex-wake, with a
// session or without one.
var yes = "yes", none = "not handled";
var units = "org.freedesktop.systemd1.manage-units";
var atTheMachine = new Subject("viewer", "active local");
var member = new Subject("viewer", "none", ["orvex-wake"]);
var outsider = new Subject("guest", "none", ["audio", "orvex"]);
function start(unit) { return {verb: "start", unit: unit}; }

expect("set", units, start("orvex-wake@1135454820.service"), atTheMachine, yes);
expect("clear", units, start("orvex-wake@clear.service"), atTheMachine, yes);
expect("a remote session", units, start("orvex-wake@1135454820.service"),
       new Subject("viewer", "remote"), none);
expect("an inactive session", units, start("orvex-wake@1135454820.service"),
       new Subject("viewer", "inactive"), none);
expect("no session", units, start("orvex-wake@1135454820.service"), new Subject("viewer", "none"),
       none);
var refused = [
  ["stop", {verb: "stop", unit: "orvex-wake@1135454820.service"}],
  ["restart", {verb: "restart", unit: "orvex-wake@clear.service"}],
  ["kill", {verb: "kill", unit: "orvex-wake@clear.service"}],
  ["no verb", {unit: "orvex-wake@clear.service"}],
  ["no unit", {verb: "start"}],
  ["the template", start("orvex-wake@.service")],
  ["zero", start("orvex-wake@0.service")],
  ["a leading zero", start("orvex-wake@0123.service")],
  ["letters", start("orvex-wake@abc.service")],
  ["thirteen digits", start("orvex-wake@1234567890123.service")],
  ["an escaped instance", start("orvex-wake@1\\x2d1.service")],
  ["another suffix", start("orvex-wake@clear.timer")],
  ["a longer name", start("xorvex-wake@clear.service")],
  ["a trailing blank", start("orvex-wake@clear.service ")],
  ["another unit", start("sshd.service")]
];
for (var i = 0; i < refused.length; i++) {
  expect(refused[i][0], units, refused[i][1], atTheMachine, none);
  expect(refused[i][0] + " (member)", units, refused[i][1], member, none);
}
expect("another action", "org.freedesktop.systemd1.manage-unit-files",
       start("orvex-wake@clear.service"), atTheMachine, none);
// logind decides by its own policy for the user at the machine.
expect("power-off at the machine", "org.freedesktop.login1.power-off", {}, atTheMachine, none);

// The group, with nobody logged in.
expect("member: set", units, start("orvex-wake@1135454820.service"), member, yes);
expect("member: clear", units, start("orvex-wake@clear.service"), member, yes);
expect("member in a remote session", units, start("orvex-wake@clear.service"),
       new Subject("viewer", "remote", ["orvex-wake"]), yes);
var login1 = "org.freedesktop.login1.";
var granted = ["power-off", "power-off-ignore-inhibit", "hibernate", "hibernate-ignore-inhibit"];
var notGranted = ["power-off-multiple-sessions", "hibernate-multiple-sessions", "reboot",
                  "reboot-ignore-inhibit", "suspend", "halt", "set-wall-message",
                  "inhibit-block-shutdown", "manage", "power-off-extra"];
for (var g = 0; g < granted.length; g++) {
  expect("member: " + granted[g], login1 + granted[g], {}, member, yes);
  expect("outsider: " + granted[g], login1 + granted[g], {}, outsider, none);
  expect("no group at the machine: " + granted[g], login1 + granted[g], {}, atTheMachine, none);
}
for (var n = 0; n < notGranted.length; n++) {
  expect("member: " + notGranted[n], login1 + notGranted[n], {}, member, none);
}
expect("outsider: set", units, start("orvex-wake@1135454820.service"), outsider, none);
expect("member: another program's action", "org.freedesktop.udisks2.filesystem-mount", {}, member,
       none);
print(failures === 0 ? "polkit rule: all cases passed" : "polkit rule: " + failures + " failed");

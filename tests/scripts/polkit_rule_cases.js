// Follows the stand-in and the rule: exactly the helper's units, the verb start, an active
// local user.
var yes = "yes", none = "not handled";
expect("set", "start", "orvex-wake@1135454820.service", true, true, yes);
expect("clear", "start", "orvex-wake@clear.service", true, true, yes);
expect("a remote session", "start", "orvex-wake@1135454820.service", false, true, none);
expect("an inactive session", "start", "orvex-wake@1135454820.service", true, false, none);
expect("stop", "stop", "orvex-wake@1135454820.service", true, true, none);
expect("restart", "restart", "orvex-wake@clear.service", true, true, none);
expect("kill", "kill", "orvex-wake@clear.service", true, true, none);
expect("no verb", undefined, "orvex-wake@clear.service", true, true, none);
expect("no unit", "start", undefined, true, true, none);
expect("the template", "start", "orvex-wake@.service", true, true, none);
expect("zero", "start", "orvex-wake@0.service", true, true, none);
expect("a leading zero", "start", "orvex-wake@0123.service", true, true, none);
expect("letters", "start", "orvex-wake@abc.service", true, true, none);
expect("thirteen digits", "start", "orvex-wake@1234567890123.service", true, true, none);
expect("an escaped instance", "start", "orvex-wake@1\\x2d1.service", true, true, none);
expect("another suffix", "start", "orvex-wake@clear.timer", true, true, none);
expect("a longer name", "start", "xorvex-wake@clear.service", true, true, none);
expect("a trailing blank", "start", "orvex-wake@clear.service ", true, true, none);
expect("another unit", "start", "sshd.service", true, true, none);
expect("another action", "start", "orvex-wake@clear.service", true, true, none,
       "org.freedesktop.systemd1.manage-unit-files");
expect("power-off", undefined, undefined, true, true, none, "org.freedesktop.login1.power-off");
print(failures === 0 ? "polkit rule: all cases passed" : "polkit rule: " + failures + " failed");

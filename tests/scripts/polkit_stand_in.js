// The part of polkitd's JavaScript world a rule sees (polkit(8), "AUTHORIZATION RULES"), for
// deciding test requests without polkitd. The rule file and the cases follow this file.
var polkit = {
  Result: {
    NO: "no",
    YES: "yes",
    AUTH_SELF: "auth_self",
    AUTH_SELF_KEEP: "auth_self_keep",
    AUTH_ADMIN: "auth_admin",
    AUTH_ADMIN_KEEP: "auth_admin_keep",
    NOT_HANDLED: null
  },
  rules: [],
  addRule: function (rule) { this.rules.push(rule); },
  addAdminRule: function () {},
  log: function () {},
  spawn: function () { throw new Error("a rule must not start programs"); }
};

function Action(id, details) {
  this.id = id;
  this.lookup = function (key) { return details[key]; };
}

function Subject(user, local, active) {
  this.user = user;
  this.local = local;
  this.active = active;
  this.pid = 4242;
  this.seat = local ? "seat0" : "";
  this.session = "2";
  this.groups = [user];
  this.isInGroup = function (group) { return this.groups.indexOf(group) >= 0; };
  this.isInNetGroup = function () { return false; };
}

// polkitd asks the rules in order until one answers.
function decide(action, subject) {
  for (var i = 0; i < polkit.rules.length; i++) {
    var result = polkit.rules[i](action, subject);
    if (result !== undefined && result !== null) return result;
  }
  return "not handled";
}

var failures = 0;
function expect(what, verb, unit, local, active, wanted, actionId) {
  var details = {};
  if (verb !== undefined) details.verb = verb;
  if (unit !== undefined) details.unit = unit;
  var got = decide(new Action(actionId || "org.freedesktop.systemd1.manage-units", details),
                   new Subject("viewer", local, active));
  if (got !== wanted) {
    print("FAIL: " + what + ": " + got + ", wanted " + wanted);
    failures++;
  }
}

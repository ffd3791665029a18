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

// `session`: "active local", "remote", "inactive" or "none" (a program of the user's service
// manager, started by a timer while nobody is logged in); `groups` besides the user's own.
function Subject(user, session, groups) {
  this.user = user;
  this.local = session === "active local" || session === "inactive";
  this.active = session === "active local" || session === "remote";
  this.pid = 4242;
  this.seat = this.local ? "seat0" : "";
  this.session = session === "none" ? "" : "2";
  this.groups = [user].concat(groups || []);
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
// A manage-units request names its verb and unit; other actions pass no details.
function expect(what, actionId, details, subject, wanted) {
  var got = decide(new Action(actionId, details || {}), subject);
  if (got !== wanted) {
    print("FAIL: " + what + ": " + got + ", wanted " + wanted);
    failures++;
  }
}

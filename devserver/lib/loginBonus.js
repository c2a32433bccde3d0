'use strict';
// The login bonus ledger of one run, per avatar: the server day (Japan time)
// of the last grant, the consecutive and total login counts, and every grant
// made, so a test can tell that one day grants once. The day's rewards land
// in the holdings (lib/holdings.js), keyed by the day.

const holdings = require('./holdings');

const JAPAN_OFFSET = 9 * 3600;

function japanText(unixSeconds) {
  const d = new Date((unixSeconds + JAPAN_OFFSET) * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())} `
    + `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

function japanDay(unixSeconds) {
  return Math.floor((unixSeconds + JAPAN_OFFSET) / 86400);
}

function ledgerOf(req, avatarId) {
  if (!req.state.loginBonus) req.state.loginBonus = new Map();
  const key = String(avatarId);
  if (!req.state.loginBonus.has(key)) {
    const fixture = req.fixtures.json('login_bonus/bonus.json');
    req.state.loginBonus.set(key, { day: null, normal: fixture.normal_start, total: fixture.total_start, grants: [] });
  }
  return req.state.loginBonus.get(key);
}

// The "login_bonus" map of today's grant. Today granted already (a resend
// whose first answer was lost, another device), the same map again with
// nothing granted: the player sees what the day gave.
function grantToday(req, avatarId, now) {
  const ledger = ledgerOf(req, avatarId);
  const day = japanDay(now);
  if (ledger.day === day) return ledger.today;
  // A missed day starts the week again.
  ledger.normal = ledger.day === day - 1 ? ledger.normal + 1 : 1;
  ledger.total += 1;
  ledger.day = day;
  const { _comment, normal_start: _n, total_start: _t, ...fixture } = req.fixtures.json('login_bonus/bonus.json');
  const normal = { ...fixture.login_bonus_normal, login_cnt: ledger.normal };
  const milestone = fixture.login_bonus_total.reward_list[String(ledger.total)];
  const total = { ...fixture.login_bonus_total, login_cnt: ledger.total, bonus_content: milestone || {} };
  const granted = { login_bonus_normal: normal, login_bonus_total: total };
  const slots = Object.keys(normal.bonus_content || {}).length;
  const todays = slots > 0 ? normal.bonus_content[String((ledger.normal - 1) % slots)] : null;
  if (todays) holdings.grant(req, 'login_bonus/normal', day, todays, avatarId);
  if (milestone) holdings.grant(req, 'login_bonus/total', ledger.total, milestone, avatarId);
  ledger.grants.push({ day, normal: ledger.normal, total: ledger.total });
  ledger.today = granted;
  return granted;
}

module.exports = { japanText, japanDay, grantToday, ledgerOf };

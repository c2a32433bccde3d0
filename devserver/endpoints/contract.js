'use strict';
// "contract/": the three legal texts (terms of use, privacy policy, the
// notice on commercial transactions) of fixtures/contract/texts.json, as
// "contract_data", a map of decimal line numbers to texts. The terms are
// also read before an account exists, so no player is needed; the request
// must carry the common flags it always sends.

const FLAGS = ['last_login_update_flg', 'not_ver_chk', 'not_mainte_chk'];

function text(path) {
  return (req) => {
    for (const flag of FLAGS) {
      if (req.params[flag] === undefined) return req.fail(req.codes.BAD_REQUEST, { error: `missing_${flag}` });
    }
    const texts = req.fixtures.json('contract/texts.json');
    return req.ok({ contract_data: texts[path] || {} });
  };
}

module.exports = {
  'contract/download_rule_text.php': text('contract/download_rule_text.php'),
  'contract/download_privacy_policy_text.php': text('contract/download_privacy_policy_text.php'),
  'contract/download_trading_text.php': text('contract/download_trading_text.php'),
};

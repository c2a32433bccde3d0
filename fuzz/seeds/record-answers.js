'use strict';
// Preloaded into the stand-in server's own tests (NODE_OPTIONS=--require):
// every answer a test opens is appended to $VELMORA_ANSWER_RECORD as one JSON
// line {"endpoint", "params", "answer"}, so the answers fuzz target can start
// from what the stand-in really answers for its fixture world.

const fs = require('node:fs');
const path = require('node:path');

const file = process.env.VELMORA_ANSWER_RECORD;
if (file) {
  const harness = require(path.resolve(__dirname, '..', '..', 'devserver', 'testing', 'harness'));
  const post = harness.postApi;
  harness.postApi = async (server, endpoint, params = {}, opts = {}) => {
    const res = await post(server, endpoint, params, opts);
    if (res.opened && res.opened.ok && opts.body === undefined)
      fs.appendFileSync(file, `${JSON.stringify({ endpoint, params, answer: res.opened.value })}\n`);
    return res;
  };
}

'use strict';
// Return codes. The game's codes come from the fixture "define/code.json"
// (the result-code record that the constant download will send); the client
// builds none in except code 6 (transfer error) and "below 0" (transport
// failure). The stand-in adds three codes of its own, outside the record,
// for requests that it refuses; the client shows them as communication
// errors with a retry.

const DEVSERVER_CODES = Object.freeze({
  // The body is not an envelope, its Base64 is bad, its tag does not decrypt
  // to the MD5 digest of its data, or its data is not a JSON object. HTTP 200.
  BAD_REQUEST: 900,
  // No endpoint serves the path. HTTP 404.
  UNKNOWN_ENDPOINT: 901,
  // The endpoint failed (a bug of the stand-in). HTTP 500.
  SERVER_ERROR: 902,
});

function loadCodes(fixtures) {
  const record = fixtures.json('define/code.json');
  const success = Number.isInteger(record.DEF_RETURN_CODE_SUCCESS) ? record.DEF_RETURN_CODE_SUCCESS : 1;
  return Object.freeze({ record: Object.freeze({ ...record }), SUCCESS: success, ...DEVSERVER_CODES });
}

module.exports = { DEVSERVER_CODES, loadCodes };

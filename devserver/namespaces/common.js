'use strict';
// Events every namespace answers.
//
// "devEcho" (tests only; the game never sends it): the server sends
// "devEcho" back with the verified payload it received, so a test can watch
// a client message go out and a chunked server event come in.

module.exports = {
  devEcho: (session, payload) => session.send('devEcho', payload),
};

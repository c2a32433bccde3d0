'use strict';
// "time/": the server clock. The client posts an empty map (plus its common
// members) and reads "server_time" (Unix seconds) when "code" is the success
// code. The clock is the machine's, moved by the setting time_offset
// (--time-offset, or POST /_control/settings).

module.exports = {
  'time/server_time.php': (req) => req.ok({ server_time: req.now() }),
};

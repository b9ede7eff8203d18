// A free port of this machine, chosen once by the runner and handed to its workers through the
// environment variable name, so runs of several build folders at the same time do not meet.
//
// The port is drawn below the kernel's ephemeral range and tried on every address, as the server binds
// it: a port the kernel hands out itself can be taken by any outgoing connection (a browser, another
// test's client) in the moment between this probe and the server's start.
const { execFileSync } = require('child_process');
const fs = require('fs');

function ephemeralLow() {
  try {
    return Number(fs.readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'utf8').trim().split(/\s+/)[0]);
  } catch { return 32768; }
}

const probe = `
const net = require('net');
const low = 10000, high = Math.max(low + 1000, ${ephemeralLow()}) - 1;
function attempt(left) {
  const port = low + Math.floor(Math.random() * (high - low));
  const s = net.createServer();
  s.once('error', () => { if (left > 0) attempt(left - 1); else process.exit(1); });
  s.listen(port, '0.0.0.0', () => { console.log(port); s.close(); });
}
attempt(200);`;

module.exports = function freePort(name) {
  if (!process.env[name]) { process.env[name] = execFileSync(process.execPath, ['-e', probe]).toString().trim(); }
  return Number(process.env[name]);
};

// A free port of this machine, chosen once by the runner and handed to its workers through the
// environment variable name, so runs of several build folders at the same time do not meet.
const { execFileSync } = require('child_process');

module.exports = function freePort(name) {
  if (!process.env[name]) {
    const probe = "const s=require('net').createServer().listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close()})";
    process.env[name] = execFileSync(process.execPath, ['-e', probe]).toString().trim();
  }
  return Number(process.env[name]);
};

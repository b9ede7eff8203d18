// A fresh program folder for the real server, sorvaldinet, in the temp folder: the client, pictures and
// report templates copied from beside the executable and a Sorvaldinet.ini naming the port (and any further
// ini text).
// The runner prepares it once and hands it to its workers through the environment variable name; the
// folder goes when the runner ends.
const fs = require('fs');
const os = require('os');
const path = require('path');

module.exports = function programFolder(name, server, port, moreIni = '') {
  if (!process.env[name]) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sorvaldinet-e2e-'));
    for (const sub of ['client', 'imgs']) {
      fs.cpSync(path.join(path.dirname(server), sub), path.join(folder, sub), { recursive: true });
    }
    // The report templates the build puts beside the program, so printouts find them as they do there.
    const reports = path.join(path.dirname(server), 'Reports');
    if (fs.existsSync(reports)) fs.cpSync(reports, path.join(folder, 'Reports'), { recursive: true });
    fs.writeFileSync(path.join(folder, 'Sorvaldinet.ini'), `[Port]\nHTTP=${port}\n${moreIni}`);
    process.env[name] = folder;
    process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  }
  return process.env[name];
};

// Two processes of the real server, sorvaldinet (CTest passes its path in SORVALDINET_SERVER), on one
// PostgreSQL database of the test cluster (SORVALDI_TEST_PG), behind nginx with the shipped configuration,
// which keeps each browser on one process by the route cookie (reverse_proxy.js): what a larger clinic runs.
// The runner makes the database once with cluster_clinic (built beside the server's folder, or named by
// CLUSTER_CLINIC), names it in both program folders with each process's route and the proxy as trusted, and
// drops it at its end. Without a cluster the servers start on SQLite, nginx does not start and the test
// skips; with one, a missing nginx fails the run.
const { defineConfig } = require('@playwright/test');
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const path = require('path');
const freePort = require('./free_port.js');
const programFolder = require('./program_folder.js');
const { saraSeed } = require('./cash_invoice.js');
const reverseProxy = require('./reverse_proxy.js');
const base = require('./playwright.config.js');

const server = process.env.SORVALDINET_SERVER || path.resolve(__dirname, '../../build/debug/server/sorvaldinet');
const tool = process.env.CLUSTER_CLINIC || path.resolve(path.dirname(server), '../tests/cluster_clinic');
const ports = [freePort('SCALE_OUT_PORT_A'), freePort('SCALE_OUT_PORT_B')];
const proxyPort = freePort('SCALE_OUT_PROXY_PORT');

if (process.env.SORVALDI_TEST_PG && !process.env.SCALE_OUT_DATABASE) {
  process.env.SCALE_OUT_DATABASE = `scale_out_${crypto.randomBytes(4).toString('hex')}`;
}
const database = process.env.SCALE_OUT_DATABASE || '';
const connection = database ? `[Connection]\nDataSource=${database}\n` : '';
const behindProxy = (route) => `${connection}[Server]\nRoute=${route}\nTrustedProxies=127.0.0.1\n`;
const folders = [
  programFolder('SCALE_OUT_FOLDER_A', server, ports[0], behindProxy('a')),
  programFolder('SCALE_OUT_FOLDER_B', server, ports[1], behindProxy('b')),
];
// What the test needs before the servers read it: Sara's invoice's seed, and the daily mail allowed (it is
// due at once: its time of day is 00:00 by default).
const seed = `${saraSeed}
  DELETE FROM Settings WHERE Setting_id = 252 AND User_ID = 0 AND Dept_ID = 0;
  INSERT INTO Settings (Setting_id, User_ID, Dept_ID, Setting_name, Setting_value)
    VALUES (252, 0, 0, 'AllowMailSender', 'True');`;

if (database && !process.env.SCALE_OUT_CREATED) {
  execFileSync(tool, ['create', database, ...folders], { stdio: 'inherit' });
  // The cluster's connection string names its maintenance database; libpq takes the last dbname given.
  execFileSync(
    'psql',
    ['-X', '-v', 'ON_ERROR_STOP=1', '-q', '-d', `${process.env.SORVALDI_TEST_PG} dbname=${database}`, '-c', seed]);
  process.env.SCALE_OUT_CREATED = '1';
  process.on('exit', () => execFileSync(tool, ['drop', database], { stdio: 'inherit' }));
}

module.exports = defineConfig({
  ...base,
  // The first administrator's first login, which asks for a new password, is done once before the test.
  globalSetup : require.resolve('./first_login.js'),
  testMatch : 'scale_out.spec.js',
  testIgnore : [],
  workers : 1,
  timeout : 180_000,
  use : {...base.use, baseURL : `http://127.0.0.1:${proxyPort}` },
  webServer :
            [
              ...ports.map((port, i) => ({
                             ...base.webServer,
                             command : `"${server}" --folder "${folders[i]}"`,
                             url : `http://127.0.0.1:${port}/health`,
                             timeout : 60_000,
                           })),
              ...(database ? [reverseProxy(proxyPort, ports)] : []),
            ],
});

// nginx in front of two server processes with the shipped configuration (scripts/nginx-sorvaldinet.conf),
// its ports changed to this run's, in a folder of its own in the temp folder: its pid file, temporary files
// and an access log of which process each request went to, by the route cookie it carried
// ("<route or -> <process address>" a line). The runner prepares it once and hands it to its workers through
// SCALE_OUT_PROXY_FOLDER; the folder goes when the runner ends. nginx itself runs as one of the runner's
// web servers, so it is stopped with them whatever happens.
const fs = require('fs');
const os = require('os');
const path = require('path');

const shipped = path.resolve(__dirname, '../../scripts/nginx-sorvaldinet.conf');

function findNginx() {
  const folders = [...(process.env.PATH || '').split(':'), '/usr/sbin', '/sbin'].filter(Boolean);
  const found = folders.map((folder) => path.join(folder, 'nginx')).find((file) => fs.existsSync(file));
  // ./test installs nginx with the other packages: a run without it is a broken machine, not a skip.
  if (!found) throw new Error('nginx is not installed: scripts/install-deps.sh installs it (Debian package "nginx")');
  return found;
}

// The shipped file with the run's ports; fails when the file no longer has the lines replaced here.
function routedSite(listenPort, [portA, portB]) {
  const replacements = [
    [/127\.0\.0\.1:8101\b/g, `127.0.0.1:${portA}`, 3],
    [/127\.0\.0\.1:8102\b/g, `127.0.0.1:${portB}`, 3],
    [/listen 8092;/g, `listen 127.0.0.1:${listenPort};`, 1],
  ];
  let text = fs.readFileSync(shipped, 'utf8');
  for (const [pattern, value, count] of replacements) {
    const found = (text.match(pattern) || []).length;
    if (found !== count) throw new Error(`${shipped}: expected ${count} of ${pattern}, found ${found}`);
    text = text.replace(pattern, value);
  }
  return text;
}

function prepare(listenPort, serverPorts) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sorvaldinet-nginx-'));
  process.env.SCALE_OUT_PROXY_FOLDER = folder;
  process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  // As root nginx's workers run as "nobody": they must reach the temporary folders nginx makes for them.
  fs.chmodSync(folder, 0o755);
  fs.writeFileSync(path.join(folder, 'sorvaldinet.conf'), routedSite(listenPort, serverPorts));
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
                 .map((kind) => `    ${kind}_temp_path ${folder}/${kind};`)
                 .join('\n');
  fs.writeFileSync(path.join(folder, 'nginx.conf'), `worker_processes 1;
pid ${folder}/nginx.pid;
error_log stderr warn;
events {
    worker_connections 512;
}
http {
${temp}
    log_format routes '$cookie_route $upstream_addr';
    access_log ${folder}/access.log routes;
    include ${folder}/sorvaldinet.conf;
}
`);
  return folder;
}

// The web server entry of nginx listening on listenPort in front of the processes on serverPorts.
module.exports = function reverseProxy(listenPort, serverPorts) {
  const nginx = findNginx();
  const folder = process.env.SCALE_OUT_PROXY_FOLDER || prepare(listenPort, serverPorts);
  return {
    command: `"${nginx}" -p "${folder}" -c "${folder}/nginx.conf" -e stderr -g "daemon off;"`,
    // Ready once it listens: a request now would take a turn of the balancing the browsers are meant to get.
    port: listenPort,
    reuseExistingServer: false,
    timeout: 15_000,
    gracefulShutdown: { signal: 'SIGTERM', timeout: 3_000 },
  };
};

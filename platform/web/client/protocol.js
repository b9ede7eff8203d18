// The wire: one JSON request per user event, answered with a list of changes (PROTOCOL.md).
// Requests of the page go one at a time and in order; while the server cannot be reached the page
// shows "Connection Error" / "Retrying..." and tries the same request again (the server answers a
// repeated sequence number from its memory, so nothing runs twice). A session that is gone (410)
// makes the page reload into a new one.

export const VERSION = 1;

let token = '';
let seq = 0;
let chain = Promise.resolve();
let busy = 0;
let onChanges = () => {};
let onIdle = () => {};

export function setToken(t) { token = t; }
// An answer after a login carries the session's new token: every later request sends that one.
function adoptToken(answer) {
  if (answer && answer.token) token = answer.token;
}
export function setChangeHandler(fn) { onChanges = fn; }
// Called once no request is left in flight, after the last answer was applied.
export function setIdleHandler(fn) { onIdle = fn; }
export function isBusy() { return busy > 0; }

function showConnection(show) { document.getElementById('connection').hidden = !show; }

// A session that ended while only timers were talking: the page waits for the user before it starts
// a new one, so an abandoned page does not keep making sessions.
let sessionGone = false;
export function isSessionGone() { return sessionGone; }

async function post(url, body, headers = {}, quiet = false) {
  for (let attempt = 0;; attempt++) {
    let response;
    try {
      response = await fetch(url, {
        method: 'POST',
        body,
        credentials: 'same-origin',
        cache: 'no-store',
        headers: { 'Content-Type': 'application/json', ...headers },
      });
    } catch (e) { response = null; }
    if (response && response.status === 410) {
      if (quiet) {
        sessionGone = true;
        return { ok: true, changes: [] };
      }
      location.reload();
      return new Promise(() => {});  // the page goes away
    }
    if (response && response.ok) {
      showConnection(false);
      return response.json();
    }
    if (response && response.status < 500) {
      showConnection(false);
      return { ok: false, reason: `HTTP ${response.status}`, changes: [] };
    }
    showConnection(true);
    await new Promise((r) => setTimeout(r, Math.min(500 * (attempt + 1), 3000)));
  }
}

function enqueue(task) {
  busy++;
  const run = chain.then(task).finally(() => {
    busy--;
    if (!busy) onIdle();
  });
  chain = run.catch(() => {});
  return run;
}

export function start() { return enqueue(() => post('/api/start', '{}')); }

// values: [{control, value}] changed since the form's last event.
export function sendEvent(form, control, event, args, collectValues) {
  if (sessionGone && event === 'timer') return Promise.resolve(null);
  return enqueue(async () => {
    const message = {
      v: VERSION,
      token,
      seq: ++seq,
      form,
      control,
      event,
      args: args || {},
      values: collectValues ? collectValues() : [],
    };
    const answer = await post('/api/event', JSON.stringify(message), {}, event === 'timer');
    adoptToken(answer);
    onChanges(answer);
    return answer;
  });
}

export function sendBoxAnswer(box, result) {
  return enqueue(async () => {
    const answer =
      await post('/api/event', JSON.stringify({ v: VERSION, token, seq: ++seq, event: 'box', box, result }));
    adoptToken(answer);
    onChanges(answer);
    return answer;
  });
}

export function upload(form, control, file) {
  return enqueue(async () => {
    const q = new URLSearchParams({ form, control, token });
    const answer = await post(`/api/upload?${q}`, file, {
      'Content-Type': 'application/octet-stream',
      'X-File-Name': encodeURIComponent(file.name),
    });
    adoptToken(answer);
    onChanges(answer);
    return answer;
  });
}

// The mail tests' local SMTP server (smtp_sink.py, Debian's aiosmtpd under the system's python)
// for the browser tests: it keeps each message it accepts in `folder` as message-N.rcpt,
// .subject, .attachment and the rest.
//   const sink = await startSmtpSink(folder);   // sink.port; await sink.stop()
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const script = path.join(path.dirname(fileURLToPath(import.meta.url)), '../platform/kits/preview/smtp_sink.py');

const freePort = () => new Promise((resolve, reject) => {
  const server = createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

export async function startSmtpSink(folder) {
  const port = await freePort();
  const sink = spawn('/usr/bin/python3', [script, folder, String(port)], { stdio: ['pipe', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    let out = '';
    sink.stdout.on('data', (chunk) => { out += chunk; if (out.includes('ready')) resolve(); });
    sink.on('exit', (code) => reject(new Error(`the SMTP stand-in stopped (${code})`)));
    setTimeout(() => reject(new Error('the SMTP stand-in did not start')), 20000).unref();
  });
  const stop = () => new Promise((resolve) => {
    if (sink.exitCode !== null || sink.signalCode !== null) return resolve();
    sink.on('exit', resolve);
    sink.stdin.end();
  });
  return { port, stop };
}

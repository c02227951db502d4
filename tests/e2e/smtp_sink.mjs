// A local SMTP server for the browser tests (Debian's aiosmtpd under the system's python, as
// the mailer's own tests use): it keeps each message it accepts in `folder` as message-N.rcpt,
// .subject and .attachment.
//   const sink = await startSmtpSink(folder);   // sink.port; await sink.stop()
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

const script = `
import email, email.policy, os, sys
from aiosmtpd.controller import Controller
folder, port = sys.argv[1], int(sys.argv[2])
class Keep:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        Keep.count += 1
        base = os.path.join(folder, "message-%d" % Keep.count)
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        for part in message.iter_parts():
            if part.get_filename():
                with open(base + ".attachment", "wb") as f:
                    f.write(part.get_payload(decode=True))
        with open(base + ".subject", "w", encoding="utf-8") as f:
            f.write(str(message["Subject"]))
        with open(base + ".rcpt", "w") as f:   # the last: the message is whole once it is there
            f.write("\\n".join(envelope.rcpt_tos))
        return "250 Message accepted"
controller = Controller(Keep(), hostname="127.0.0.1", port=port)
controller.start()
print("ready", flush=True)
sys.stdin.read()
controller.stop()
`;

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
  const sink = spawn('/usr/bin/python3', ['-c', script, folder, String(port)], { stdio: ['pipe', 'pipe', 'inherit'] });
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

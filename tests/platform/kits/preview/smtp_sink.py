# The local SMTP server of the mail tests (Debian's aiosmtpd): keeps each message it accepts in
# FOLDER as message-N.rcpt, .eml, .subject, .to, .attachment, .filename and .body, says "ready"
# once it listens, and stops when its standard input closes.
#   /usr/bin/python3 smtp_sink.py FOLDER PORT
import email, email.policy, os, sys
from aiosmtpd.controller import Controller

folder, port = sys.argv[1], int(sys.argv[2])

class Keep:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        Keep.count += 1
        base = os.path.join(folder, "message-%d" % Keep.count)
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.content)
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        with open(base + ".subject", "w", encoding="utf-8") as f:
            f.write(str(message["Subject"]))
        with open(base + ".to", "w", encoding="utf-8") as f:
            f.write(str(message["To"]))
        for part in message.iter_parts():
            if part.get_filename():
                with open(base + ".attachment", "wb") as f:
                    f.write(part.get_payload(decode=True))
                with open(base + ".filename", "w") as f:
                    f.write(part.get_filename())
            else:
                with open(base + ".body", "w", encoding="utf-8") as f:
                    f.write(part.get_content())
        return "250 Message accepted"

controller = Controller(Keep(), hostname="127.0.0.1", port=port)
controller.start()
print("ready", flush=True)
sys.stdin.read()
controller.stop()

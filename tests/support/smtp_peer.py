"""A mail server for the notice-mail tests: aiosmtpd on 127.0.0.1 with optional STARTTLS,
AUTH PLAIN and LOGIN (built in) and CRAM-MD5 (below). It records each command it is given
into <record>/verbs and each message it accepts into <record>/message-<n>.eml, and prints
"PORT <n>" once it listens."""

import argparse
import base64
import email
import hmac
import os
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult

args = None
lock = threading.Lock()


def record(verb):
    with lock, open(os.path.join(args.record, "verbs"), "a") as out:
        out.write(verb + "\n")


def accepted(server, session, envelope, mechanism, auth_data):
    if mechanism in args.refuse:
        return AuthResult(success=False, handled=False)
    ok = auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
    return AuthResult(success=ok, handled=False)


class Handler:
    def __init__(self):
        self.count = 0

    async def auth_CRAM__MD5(self, server, _):
        challenge = b"<1896.697170952@peer.example>"
        answer = await server.challenge_auth(challenge)
        if not isinstance(answer, bytes) or b" " not in answer:
            return AuthResult(success=False, handled=False)
        login, digest = answer.rsplit(b" ", 1)
        expected = hmac.new(args.password.encode(), challenge, "md5").hexdigest().encode()
        if "CRAM-MD5" in args.refuse:
            return AuthResult(success=False, handled=False)
        ok = login == args.user.encode() and hmac.compare_digest(digest, expected)
        return AuthResult(success=ok, handled=False)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in args.refuse_rcpt:
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(args.record, "message-%d.eml" % self.count)
        with open(path, "wb") as out:
            out.write(envelope.original_content)
        # Each attachment as the mail library decodes it, for the tests to compare byte by byte.
        message = email.message_from_bytes(envelope.original_content)
        parts = [part for part in message.walk() if part.get_filename() is not None]
        for index, part in enumerate(parts, 1):
            name = "message-%d-attachment-%d" % (self.count, index)
            with open(os.path.join(args.record, name), "wb") as out:
                out.write(part.get_payload(decode=True))
        return "250 Message accepted"


class RecordingSMTP(SMTP):
    async def smtp_EHLO(self, arg):
        record("EHLO")
        return await super().smtp_EHLO(arg)

    async def smtp_HELO(self, arg):
        record("HELO")
        return await super().smtp_HELO(arg)

    async def smtp_STARTTLS(self, arg):
        record("STARTTLS")
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        record("AUTH " + (arg.split()[0] if arg else ""))
        return await super().smtp_AUTH(arg)

    async def smtp_MAIL(self, arg):
        record("MAIL " + arg)
        return await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        record("RCPT " + arg)
        return await super().smtp_RCPT(arg)

    async def smtp_DATA(self, arg):
        record("DATA")
        return await super().smtp_DATA(arg)

    async def smtp_QUIT(self, arg):
        record("QUIT")
        return await super().smtp_QUIT(arg)


class PeerController(Controller):
    def factory(self):
        return RecordingSMTP(self.handler, **self.SMTP_kwargs)


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--mechanisms", default="PLAIN LOGIN CRAM-MD5")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--refuse", default="")
    parser.add_argument("--refuse-rcpt", default="")
    parser.add_argument("--no-size-limit", action="store_true")
    args = parser.parse_args()
    args.refuse = args.refuse.split()
    args.refuse_rcpt = args.refuse_rcpt.split()

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    offered = args.mechanisms.split()
    excluded = [m for m in ("PLAIN", "LOGIN", "CRAM-MD5") if m not in offered]

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = PeerController(
        Handler(), hostname="127.0.0.1", port=port, tls_context=context,
        require_starttls=False, auth_require_tls=False, authenticator=accepted,
        auth_exclude_mechanism=excluded, decode_data=False,
        data_size_limit=None if args.no_size_limit else 33554432)
    controller.start()
    print("PORT %d" % port, flush=True)
    sys.stdin.read()  # until the test closes our input
    controller.stop()


if __name__ == "__main__":
    main()

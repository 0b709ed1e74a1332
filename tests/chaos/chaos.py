#!/usr/bin/env python3
"""Structured chaos against the real client.

The driver is the game server (TCP on 127.0.0.1) and, through the project's
fakehall, the game hall. Each session starts the client of a build (the
sanitizer build in CI) in a program folder of its own and plays random hands
made of well-formed frames: the send steps of the game-server scripts in
tools/gameserver/scripts are the templates, strung together in random order
with player-info refreshes, players leaving and being seated again, chat,
coin frames and frames of handled commands with random payloads. With a
per-session rate, fields get values at and past their ranges (seat bytes,
tile codes, 16/32/64-bit numbers at their limits, texts that fill their field
with no terminator or bytes that are no GBK), headers get stray bytes and
frames are split into several writes.

A session is a finding when the client writes a sanitizer report, ends
(crash or any exit: nothing the driver sends may end it), or stops
answering the hall's status query. Every session writes the frames it sent
as a game-server script (trace.script): the project's own gameserver replays
it, and so does this driver with --replay.

  chaos.py --build DIR [--seconds N] [--jobs N] [--seed N] [--out DIR]
  chaos.py --build DIR --replay TRACE [--mode player|watch|auto]

Exit status 1 when a session found something, 0 otherwise.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

FRAME = 272
HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.normpath(os.path.join(HERE, '..', '..', 'tools', 'gameserver', 'scripts'))
HALL_TITLE = '檀木山庄'
# The caption under which the client takes the hall's messages (tests/e2e).
CLIENT_CAPTION = 'qoravu'
HM_CLOSED, HM_IN_GAME = 0x400, 0x465

# A status query is posted this often; the client answers it from its main
# tick, so no answer within HANG_SECONDS is a hang. The spectator's blocking
# pauses (a second per discard, two per claim) keep answers within a few
# seconds, well below the limit.
QUERY_SECONDS = 2.0
HANG_SECONDS = 20.0
# A session plays for this long (less when the run's time ends first), so
# that a CI run of 90 s still covers several sessions and modes.
SESSION_SECONDS = (25.0, 60.0)
# The sanitizer build takes a few seconds to start and log in.
LOGIN_SECONDS = 60.0
# Frames are paced like a busy table, with bursts of no delay.
PACE_MS = (0, 400)
# Set on SIGTERM or SIGINT: sessions end at once and clean up their processes.
ABORT = threading.Event()
SANITIZER = re.compile(r'runtime error|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: \w+Sanitizer')

# The scripts whose send steps make the hands; the prefix seats the table.
HAND_TEMPLATES = ['hand', 'claims', 'kongs', 'melds', 'drawn', 'pig', 'robbed-kong', 'long-hand', 'coins',
                  'chat', 'props', 'autoplay', 'play', 'left-after-round', 'restore', 'video-hand']
PLAYER_PREFIX = 'seat-four'
# The automatic hand's seating: the same, with no limit to turn time-outs.
AUTO_PREFIX = 'seat-four-auto'
WATCH_PREFIX = 'watch'

# Commands the client handles; random payloads go to these and to a few it
# does not know. Left out: 16 (a table state with the own seat among the
# players who left ends the client by design), 18 (a failed login reply does
# too), 22 and 29 (they close the table), so that any exit is a finding.
HANDLED = [1, 2, 3, 4, 5, 6, 7, 9, 15, 17, 19, 20, 21, 23, 40, 41, 44, 45, 46, 91, 92]
UNHANDLED = [0, 8, 10, 11, 12, 13, 14, 26, 30, 50, 99, 200, 255, 0xFFFF]

SEATS = [0, 1, 2, 3, 4, 8, 15, 16, 0x21, 0x80, 0xFF]
TILES = [0, 0x09, 0x0A, 0x0F, 0x10, 0x11, 0x19, 0x1A, 0x20, 0x29, 0x30, 0x41, 0x4A, 0x7F, 0x80, 0xFF]
V16 = [0, 1, 2, 3, 12, 13, 14, 15, 16, 255, 256, 0x7FFF, 0x8000, 0xFFFF]
B8 = [0, 1, 2, 3, 4, 13, 14, 15, 16, 0x7F, 0x80, 0xFE, 0xFF]
N32 = [0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE]
N64 = [0, 1, 2**31, 2**53 + 1, 2**63 - 1, 2**63, 2**64 - 1]
TEXT_JUNK = [b'%s%n%x', b'\x81', b'\x80', b'\xff\xfe', b'\x01\x02\x1b[2J', b'\xa1', b'\xfe\x30']


# ---------------------------------------------------------------- scripts

class Field:
    def __init__(self, kind, offset, data):
        self.kind, self.offset, self.data = kind, offset, data


def parse_number(text):
    return int(text, 0)


def parse_fields(words):
    fields = []
    for word in words:
        if '=' not in word:
            continue
        key, val = word.split('=', 1)
        if val.startswith('awaited:'):
            val = val[len('awaited:'):]
        if key == 'cmd':
            fields.append(Field('cmd', 2, parse_number(val).to_bytes(2, 'big')))
        elif key in ('pa', 'seat', 'pb'):
            fields.append(Field('seat' if key == 'seat' else 'b', {'pa': 5, 'seat': 6, 'pb': 7}[key],
                                bytes([parse_number(val) & 0xFF])))
        elif re.fullmatch(r'v[0-3]', key):
            fields.append(Field('v', 8 + 2 * int(key[1]), (parse_number(val) & 0xFFFF).to_bytes(2, 'big')))
        elif re.fullmatch(r'b\d+', key):
            fields.append(Field('b', int(key[1:]), bytes([parse_number(val) & 0xFF])))
        elif key.startswith('hex@'):
            fields.append(Field('hex', int(key[4:]), bytes.fromhex(val)))
        elif key.startswith('text@'):
            fields.append(Field('text', int(key[5:]), val.encode('latin-1')))
        elif key.startswith('gbk@'):
            fields.append(Field('text', int(key[4:]), val.encode('gbk')))
        elif '@' in key:
            kind, at = key.split('@')
            width = {'be16': 2, 'le16': 2, 'be32': 4, 'le32': 4, 'le64': 8}[kind]
            order = 'little' if kind.startswith('le') else 'big'
            fields.append(Field('n%d' % (8 * width), int(at),
                                (parse_number(val) % (1 << (8 * width))).to_bytes(width, order)))
    return fields


def load_script(name, depth=0):
    """The send and sleep steps of a script, its includes resolved."""
    steps = []
    with open(os.path.join(SCRIPTS, name + '.script'), encoding='utf-8') as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith('#'):
                continue
            if words[0] == 'include' and depth < 8:
                steps.append(('include', words[1][:-len('.script')]))
                steps.extend(load_script(words[1][:-len('.script')], depth + 1))
            elif words[0] == 'send':
                steps.append(('send', parse_fields(words[1:])))
            elif words[0] == 'sleep':
                steps.append(('sleep', int(words[1])))
    return steps


def own_steps(steps, prefixes):
    """A template's steps without the seating prefix it includes."""
    out, skip = [], 0
    prefix_lens = {prefix: len(load_script(prefix)) for prefix in prefixes}
    i = 0
    while i < len(steps):
        if steps[i][0] == 'include' and steps[i][1] in prefix_lens:
            i += 1 + prefix_lens[steps[i][1]]
            continue
        if steps[i][0] != 'include' and not ends_table(steps[i]):
            out.append(steps[i])
        i += 1
    return out


def ends_table(step):
    """A template frame that closes the table by design: the game aborted, a
    failed reconnection, or a table state of players who left (which ends the
    client when the own seat is among them)."""
    if step[0] != 'send':
        return False
    cmd = command_of(step[1])
    if cmd in (22, 29):
        return True
    kind = [f.data for f in step[1] if f.offset == 14 and f.kind == 'v']
    return cmd == 16 and bool(kind) and int.from_bytes(kind[-1], 'big') not in (0, 2)


def build(fields):
    frame = bytearray(FRAME)
    for f in fields:
        end = min(FRAME, f.offset + len(f.data))
        frame[f.offset:end] = f.data[:end - f.offset]
    return frame


def command_of(fields):
    for f in fields:
        if f.kind == 'cmd':
            return int.from_bytes(f.data, 'big')
    return 0


# ---------------------------------------------------------------- hands

class Generator:
    """Random sessions: a seating prefix, then hands and what happens between them."""

    def __init__(self, rng, mode):
        self.rng, self.mode = rng, mode
        # A player-left frame naming the own account ends the client by
        # design; a watcher's own account is the watched player's (bob, 701).
        self.others = ['carol', 'dave'] if mode == 'watch' else ['bob', 'carol', 'dave']
        # How often a frame gets values past their ranges, for this session.
        self.rate = rng.choice([0.0, 0.05, 0.1, 0.2, 0.35, 0.5])
        self.templates = {name: own_steps(load_script(name), (PLAYER_PREFIX, AUTO_PREFIX)) for name in HAND_TEMPLATES}
        self.seating = [s for s in load_script(PLAYER_PREFIX) if s[0] == 'send']
        self.prefix = [s for s in load_script(WATCH_PREFIX if mode == 'watch' else PLAYER_PREFIX)
                       if s[0] != 'include']

    def prefix_steps(self):
        # The login reply stays as it is; the rest may be bent too.
        for i, step in enumerate(self.prefix):
            yield self.bend(step) if i > 0 else step

    def session(self):
        rng = self.rng
        while True:
            pick = rng.random()
            if pick < 0.6:
                name = rng.choice(HAND_TEMPLATES)
                for step in self.templates[name]:
                    yield self.bend(step)
            elif pick < 0.7:
                yield from self.reseat()
            elif pick < 0.9:
                yield ('send', self.random_payload())
            else:
                yield ('send', self.chat_or_coins())
            yield ('sleep', rng.randint(0, 1500))

    def reseat(self):
        """Another player leaves and the table is seated again."""
        who = self.rng.choice(self.others)
        yield ('send', parse_fields(['cmd=21', 'text@16=' + who]))
        yield ('sleep', self.rng.randint(0, 800))
        for step in self.seating[5:]:
            yield self.bend(step)

    def chat_or_coins(self):
        rng = self.rng
        kind = rng.choice(['chat', 'own-coins', 'other-coins', 'ready'])
        if kind == 'chat':
            return [Field('cmd', 2, (19).to_bytes(2, 'big')), Field('seat', 6, bytes([rng.choice([1, 4, 8])])),
                    Field('v', 8, rng.choice([0, 1, 2, 3, 0xFFFF]).to_bytes(2, 'big')),
                    Field('v', 14, rng.choice(V16).to_bytes(2, 'big')),
                    Field('text', 16, self.text(rng.randint(1, 200)))]
        if kind == 'ready':
            return [Field('cmd', 2, (23).to_bytes(2, 'big')), Field('text', 16, rng.choice([b'bob', b'carol', b'dave'])),
                    Field('v', 14, b'\x00\x01')]
        cmd = 91 if kind == 'own-coins' else 92
        return [Field('cmd', 2, cmd.to_bytes(2, 'big')), Field('b', 16, bytes([rng.choice([0, 1, 2, 0xFF])])),
                Field('n64', 17, rng.choice(N64).to_bytes(8, 'little')), Field('text', 25, self.text(16))]

    def random_payload(self):
        rng = self.rng
        cmd = rng.choice(HANDLED) if rng.random() < 0.85 else rng.choice(UNHANDLED)
        payload = bytes(rng.getrandbits(8) for _ in range(rng.choice([8, 32, 120, FRAME - 8])))
        fields = [Field('hex', 8, payload), Field('cmd', 2, cmd.to_bytes(2, 'big')),
                  Field('seat', 6, bytes([rng.choice(SEATS)]))]
        if cmd == 21:
            # A player-left frame naming the own account ends the client by design.
            fields.append(Field('text', 16, rng.choice([n.encode() for n in self.others] + [b'', b'\xff' * 16])))
        return fields

    def text(self, width):
        rng = self.rng
        pick = rng.random()
        if pick < 0.3:
            return bytes(rng.randint(0x21, 0x7E) for _ in range(width))  # fills the field, no terminator
        if pick < 0.6:
            return b''.join(rng.choice(TEXT_JUNK) for _ in range(max(1, width // 3)))[:width]
        return bytes(rng.getrandbits(8) | 0x80 for _ in range(width))

    def bend(self, step):
        """Values at and past their ranges in some fields of a send step."""
        if step[0] != 'send' or self.rng.random() >= self.rate:
            return step
        rng = self.rng
        fields = [Field(f.kind, f.offset, f.data) for f in step[1]]
        cmd = command_of(fields)
        for _ in range(rng.randint(1, 3)):
            candidates = [f for f in fields if f.kind != 'cmd' and not self.kept(cmd, f)]
            if not candidates:
                break
            f = rng.choice(candidates)
            f.data = self.bent_value(f)
        if cmd in (16, 18):
            return ('send', fields)
        if rng.random() < 0.1:
            # Stray header bytes.
            at = rng.choice([0, 1, 4, 5, 7])
            fields.append(Field('b', at, bytes([rng.getrandbits(8)])))
        if rng.random() < 0.15:
            # A tile or count in a value slot the template left at 0.
            fields.append(Field('v', 8 + 2 * rng.randint(0, 3), rng.choice(TILES + V16).to_bytes(2, 'big')))
        return ('send', fields)

    @staticmethod
    def kept(cmd, field):
        # The table state's kind and seats, the login reply and the name of a
        # player who left can end the client by design (a bent name could be
        # the watched player's in watch mode).
        if cmd == 16 and field.offset in (6, 14):
            return True
        if cmd == 18:
            return True
        return cmd == 21 and field.offset == 16

    def bent_value(self, f):
        rng = self.rng
        if f.kind == 'seat':
            return bytes([rng.choice(SEATS)])
        if f.kind == 'v':
            return rng.choice(V16 + TILES).to_bytes(2, 'big')
        if f.kind == 'b':
            return bytes([rng.choice(B8 + TILES)])
        if f.kind in ('n16', 'n32', 'n64'):
            width = len(f.data)
            pool = N64 if width == 8 else N32 if width == 4 else V16
            return (rng.choice(pool) % (1 << (8 * width))).to_bytes(width, 'little' if rng.random() < 0.5 else 'big')
        if f.kind == 'hex':
            data = bytearray(f.data)
            if rng.random() < 0.3:
                data += bytes(rng.choice(TILES) for _ in range(rng.randint(1, 40)))
            for _ in range(rng.randint(1, 4)):
                if data:
                    data[rng.randrange(len(data))] = rng.choice(TILES + B8)
            return bytes(data[:FRAME - f.offset])
        if f.kind == 'text':
            return self.text(rng.choice([len(f.data) or 1, 16, 32, 200]))[:FRAME - f.offset]
        return f.data


# ---------------------------------------------------------------- processes

class Hall:
    """The project's fakehall as the game hall, and the status query."""

    def __init__(self, build, workdir, env):
        self.build, self.env = build, env
        self.out_path = os.path.join(workdir, 'hall.out')
        self.out = open(self.out_path, 'w')
        self.proc = subprocess.Popen([os.path.join(build, 'fakehall'), 'listen', HALL_TITLE], stdout=self.out,
                                     stderr=subprocess.STDOUT, env=env)
        deadline = time.time() + 10
        while time.time() < deadline and 'listening' not in self.text():
            time.sleep(0.05)

    def text(self):
        with open(self.out_path, errors='replace') as f:
            return f.read()

    def answers(self):
        return len(re.findall(r'^recv 0x(?:%x|%x) ' % (HM_IN_GAME, HM_CLOSED), self.text(), re.M))

    def query(self):
        return subprocess.run([os.path.join(self.build, 'fakehall'), 'post', CLIENT_CAPTION, hex(HM_IN_GAME)],
                              env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=10).returncode == 0

    def stop(self):
        stop_process(self.proc)
        self.out.close()


def stop_process(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Server:
    """The game server: one listening socket, the newest connection is the table's."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(('127.0.0.1', 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.conn = None
        self.received = []
        self.lock = threading.Lock()
        self.closed = False
        threading.Thread(target=self.accepting, daemon=True).start()

    def accepting(self):
        while not self.closed:
            try:
                c, _ = self.listener.accept()
            except OSError:
                return
            with self.lock:
                self.conn = c
            threading.Thread(target=self.reading, args=(c,), daemon=True).start()

    def reading(self, c):
        buf = b''
        while True:
            try:
                data = c.recv(65536)
            except OSError:
                return
            if not data:
                return
            buf += data
            while len(buf) >= FRAME:
                with self.lock:
                    self.received.append(bytes(buf[:FRAME]))
                buf = buf[FRAME:]

    def wait_login(self, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline and not ABORT.is_set():
            with self.lock:
                if any(f[2:4] == b'\x00\x12' for f in self.received):
                    return True
            time.sleep(0.05)
        return False

    def send(self, frame, pieces):
        with self.lock:
            c = self.conn
        if c is None:
            return
        # Even pieces, as the game server's split= plays them back.
        chunk = FRAME // pieces + 1 if pieces > 1 else FRAME
        try:
            for a in range(0, FRAME, chunk):
                c.sendall(frame[a:a + chunk])
                time.sleep(0.002)
        except OSError:
            pass

    def close(self):
        self.closed = True
        with self.lock:
            c = self.conn
        for s in (c, self.listener):
            if s is not None:
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                s.close()


# The hall's command line in the hall's order of fields, as scripts/hall_line.sh
# builds it; a field not named keeps its default.
HALL_LINE_FIELDS = (('account', 'demo'), ('key', 'key'), ('host', '127.0.0.1'), ('port', None), ('area', 'area'),
                    ('mode', 0), ('proxyhost', ''), ('proxyport', ''), ('proxyuser', ''), ('proxypass', ''),
                    ('auto', 0), ('hall', 'hall'), ('caption', ''), ('props', 0), ('proparg', 0))
WATCH_LINE_FIELDS = 5


def hall_line(watch=None, **named):
    """A playing line ends in '$'; with watch=USERNO it is the watching form:
    the first five fields, then the user number of the player watched."""
    unknown = set(named) - {name for name, _ in HALL_LINE_FIELDS}
    if unknown:
        raise ValueError('hall line: unknown fields %s' % sorted(unknown))
    if named.get('port') is None:
        raise ValueError('hall line: no port')
    values = [str(named.get(name, default)) for name, default in HALL_LINE_FIELDS]
    if watch is not None:
        return '$'.join(values[:WATCH_LINE_FIELDS] + [str(watch)])
    return '$'.join(values) + '$'


def client_line(mode, port):
    fields = dict(key='Ck1', port=port, area='e2e', hall=HALL_TITLE)
    if mode == 'watch':
        return hall_line(watch=701, **fields)
    if mode == 'auto':
        return hall_line(auto=1, caption='autodemo', **fields)
    return hall_line(**fields)


# ---------------------------------------------------------------- a session

class Session:
    def __init__(self, args, seed, mode, seconds, replay=None):
        self.args, self.seed, self.mode, self.seconds, self.replay = args, seed, mode, seconds, replay
        self.dir = os.path.join(args.out, '%s-%s' % (seed, mode))
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.frames_sent = 0
        self.finding = None

    def environment(self, work):
        env = dict(os.environ)
        env.update(XDG_RUNTIME_DIR=os.path.join(work, 'run'), QT_QPA_PLATFORM='offscreen', SDL_AUDIODRIVER='dummy',
                   MOHE_DEBUG_LOG='1', ASAN_OPTIONS='detect_leaks=0:halt_on_error=1:abort_on_error=0',
                   UBSAN_OPTIONS='halt_on_error=1:print_stacktrace=1')
        return env

    def run(self):
        work = tempfile.mkdtemp(prefix='chaos-')
        try:
            return self.run_in(work)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def run_in(self, work):
        os.mkdir(os.path.join(work, 'run'), 0o700)
        prog = os.path.join(work, 'prog')
        os.mkdir(prog)
        for name in ('mohe-table', 'mohe-audio.so'):
            shutil.copy2(os.path.join(self.args.build, name), prog)
        env = self.environment(work)
        hall = Hall(self.args.build, self.dir, env)
        server, script_server = None, None
        if self.replay:
            out = open(os.path.join(self.dir, 'server.out'), 'w')
            script_server = subprocess.Popen([os.path.join(self.args.build, 'gameserver'), self.replay], stdout=out,
                                             stderr=subprocess.STDOUT, env=env)
            port = None
            for _ in range(200):
                with open(os.path.join(self.dir, 'server.out')) as f:
                    m = re.search(r'^port (\d+)', f.read(), re.M)
                if m:
                    port = int(m.group(1))
                    break
                time.sleep(0.05)
        else:
            server = Server()
            port = server.port
        client_out = open(os.path.join(self.dir, 'client.out'), 'w')
        client = subprocess.Popen([os.path.join(prog, 'mohe-table'), client_line(self.mode, port)], stdout=client_out,
                                  stderr=subprocess.STDOUT, env=env, cwd=prog)
        stop = threading.Event()
        watcher = threading.Thread(target=self.watch, args=(client, hall, stop), daemon=True)
        watcher.start()
        try:
            if server is not None:
                self.play(server, client, stop)
            else:
                deadline = time.time() + self.seconds
                while time.time() < deadline and not stop.is_set() and not ABORT.is_set() \
                        and script_server.poll() is None:
                    time.sleep(0.2)
                time.sleep(2)
        finally:
            stop.set()
            watcher.join()
            alive = client.poll() is None or ABORT.is_set()
            stop_process(client)
            client_out.close()
            if server is not None:
                server.close()
            if script_server is not None:
                stop_process(script_server)
            hall.stop()
        report = self.sanitizer_report()
        if report:
            self.finding = self.finding or 'sanitizer report'
        elif not alive and self.finding is None:
            self.finding = 'client ended, exit status %s' % client.returncode
        received = {}
        for f in (server.received if server else []):
            cmd = int.from_bytes(f[2:4], 'big')
            received[cmd] = received.get(cmd, 0) + 1
        verdict = {'seed': self.seed, 'mode': self.mode, 'frames_sent': self.frames_sent,
                   'client_sent_by_command': received, 'finding': self.finding, 'sanitizer': report}
        with open(os.path.join(self.dir, 'verdict.json'), 'w') as f:
            json.dump(verdict, f, indent=1)
        if self.finding is None and not self.args.keep:
            shutil.rmtree(self.dir, ignore_errors=True)
        return verdict

    def sanitizer_report(self):
        path = os.path.join(self.dir, 'client.out')
        with open(path, errors='replace') as f:
            lines = f.readlines()
        for i, line in enumerate(lines):
            if SANITIZER.search(line):
                return ''.join(lines[i:i + 25])
        return None

    def watch(self, client, hall, stop):
        """Ends the session on an exit or a hang, noting which."""
        asked, answered_before = None, 0
        next_query = time.time() + 5.0
        while not stop.is_set():
            if ABORT.is_set():
                stop.set()
                return
            if client.poll() is not None:
                self.finding = self.finding or 'client ended, exit status %s' % client.returncode
                stop.set()
                return
            now = time.time()
            if asked is not None and hall.answers() > answered_before:
                asked = None
            if asked is not None and now - asked > HANG_SECONDS:
                self.finding = 'hang: no answer to the status query for %.0f s' % HANG_SECONDS
                self.stack(client)
                stop.set()
                return
            if asked is None and now >= next_query:
                answered_before = hall.answers()
                if hall.query():
                    asked = now
                next_query = now + QUERY_SECONDS
            time.sleep(0.1)

    def stack(self, client):
        if shutil.which('gdb') is None:
            return
        out = subprocess.run(['gdb', '-p', str(client.pid), '-batch', '-ex', 'thread apply 1 bt 40'],
                             capture_output=True, text=True, timeout=60).stdout
        with open(os.path.join(self.dir, 'hang-stack.txt'), 'w') as f:
            f.write(out)

    def play(self, server, client, stop):
        rng = random.Random(self.seed)
        gen = Generator(rng, self.mode)
        trace = open(os.path.join(self.dir, 'trace.script'), 'w')
        trace.write('# chaos seed %s, mode %s, bend rate %.2f. Replay: tests/chaos/chaos.py --build BUILD '
                    '--replay THIS --mode %s (or tools gameserver THIS)\n' % (self.seed, self.mode, gen.rate, self.mode))
        trace.write('ignore cmd=24\naccept within=60000\nexpect cmd=18 seat=0 text@16=demo\n')
        if not server.wait_login(LOGIN_SECONDS):
            self.finding = None if client.poll() is None else 'client ended before the login'
            if client.poll() is None:
                self.finding = 'no login within %.0f s' % LOGIN_SECONDS
            trace.close()
            return
        end = time.time() + self.seconds

        def steps():
            yield from gen.prefix_steps()
            yield from gen.session()

        pending_sleep = 0
        for step in steps():
            if stop.is_set() or time.time() >= end:
                break
            if step[0] == 'sleep':
                # The templates' pauses, shortened at random: a busy table.
                pending_sleep += int(step[1] * rng.random())
                continue
            pause = pending_sleep + rng.randint(*PACE_MS) if rng.random() > 0.05 else 0
            pending_sleep = 0
            if pause:
                trace.write('sleep %d\n' % pause)
                trace.flush()
                stop.wait(pause / 1000.0)
            frame = build(step[1])
            pieces = 1 if rng.random() > 0.1 else rng.randint(2, 6)
            trace.write('send hex@0=%s%s\n' % (frame.hex(), ' split=%d' % (FRAME // pieces + 1) if pieces > 1 else ''))
            server.send(frame, pieces)
            self.frames_sent += 1
        # Time for the last frames to be handled.
        trace.write('sleep 3000\n')
        trace.close()
        stop.wait(3)


# ---------------------------------------------------------------- runs

def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--build', required=True, help='build folder with mohe-table, mohe-audio.so, fakehall, gameserver')
    ap.add_argument('--seconds', type=float, default=90, help='whole run time')
    ap.add_argument('--jobs', type=int, default=2, help='sessions at once')
    ap.add_argument('--seed', type=int, default=None, help='first seed (default: from the clock)')
    ap.add_argument('--out', default=None, help='folder for findings (default BUILD/chaos)')
    ap.add_argument('--keep', action='store_true', help='keep the folders of sessions without a finding')
    ap.add_argument('--replay', help='a trace.script to play again')
    ap.add_argument('--mode', choices=['player', 'watch', 'auto'], help='mode of a replay or of every session')
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)
    args.out = os.path.abspath(args.out or os.path.join(args.build, 'chaos'))
    os.makedirs(args.out, exist_ok=True)

    if args.replay:
        v = Session(args, 'replay', args.mode or 'player', 600, os.path.abspath(args.replay)).run()
        print(json.dumps(v, indent=1))
        return 1 if v['finding'] else 0

    seed = args.seed if args.seed is not None else int(time.time()) % 1000000 * 100
    start = time.time()
    end = start + args.seconds
    lock = threading.Lock()
    results = []
    next_seed = [seed]

    def worker():
        while True:
            with lock:
                left = end - time.time()
                s = next_seed[0]
                next_seed[0] += 1
            # A session shorter than this finds little past the seating.
            if left < SESSION_SECONDS[0] or ABORT.is_set():
                return
            rng = random.Random(s)
            mode = args.mode or rng.choice(['player', 'player', 'watch', 'auto'])
            seconds = min(left - 5, rng.uniform(*SESSION_SECONDS))
            v = Session(args, s, mode, seconds).run()
            with lock:
                results.append(v)
                print('chaos: seed %d %s: %d frames: %s' % (s, mode, v['frames_sent'], v['finding'] or 'ok'),
                      flush=True)

    def abort(signum, frame):
        ABORT.set()

    signal.signal(signal.SIGTERM, abort)
    signal.signal(signal.SIGINT, abort)
    threads = [threading.Thread(target=worker) for _ in range(max(1, args.jobs))]
    for t in threads:
        t.start()
    for t in threads:
        while t.is_alive():
            t.join(0.5)
    if ABORT.is_set():
        print('chaos: stopped by a signal')
        return 1
    found = [v for v in results if v['finding']]
    frames = sum(v['frames_sent'] for v in results)
    print('chaos: %d sessions, %d frames, %.0f s, %d findings (first seed %d)' %
          (len(results), frames, time.time() - start, len(found), seed))
    for v in found:
        print('chaos: FINDING seed %s %s: %s; trace in %s' % (v['seed'], v['mode'], v['finding'],
                                                               os.path.join(args.out, '%s-%s' % (v['seed'], v['mode']))))
        if v['sanitizer']:
            print(v['sanitizer'])
    if not results:
        print('chaos: no session ran (the run time is shorter than one session)')
        return 1
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())

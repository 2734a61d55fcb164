#!/usr/bin/env python3
"""Runs data files with two builds of the program and lists what changed between them.

    scripts/compare-builds.py OLD NEW [FOLDER|FILE.TVR ...]

OLD and NEW are the two programs (build/release/talvor of two checkouts). Without folders every data file
of examples/ and tests/ is run. Each data file runs twice with each build, in a scratch folder of its own:
as given load (RETURN to every question) and with the maximum-load iteration (`j` to every "Soll die max.
Traglast berechnet werden ?", RETURN to the rest). The program is answered as a user would, question by
question: an answer is written only when the program waits for one.

Printed: every run whose exit status, verdicts or messages of failure changed, and every M_Rd, M_Rm,
Mm,kr, q,kr, g2,kr and q,Str that moved by more than 0.1 % (--limit), position by position in the
report; then every run that cannot be compared, since it did not end with exit status 0 or 1 in one of
the builds (timed out, never answered, ended by a signal, an internal fault). Ends with the counts. Exit
status 0 when every run ended with 0 or 1 in both builds and nothing changed, 1 otherwise. A run that
has not ended after --timeout seconds is ended and counts as timed out, also one that closed its output
and goes on without it.

Before anything is compared, the first data file is started with each build: a program that asks nothing
within a short time (--first-answer; not the program, or one that hangs) refuses the comparison, exit
status 2.

Needs python3 and Linux (/proc tells when the program waits for input: the system call it waits in, by
the numbers of the architecture the program is built for, read from its executable, so that a 32-bit
build under a 64-bit kernel is told by the 32-bit numbers; or else its state). Only the process started
is watched and answered: a stand-in script that starts the program without exec waits for its child, not
in a read, so it is never seen asking and is refused as a program that asks nothing (a stand-in starts the
program with exec). Each program runs in a process group of its own, and whatever is left of the group
is killed once the run ends, also at its timeout: a child that a stand-in started in the background ends
too. A child that left the group (setsid, a daemon) is not reached and keeps running. A line of the list
longer than --width characters is cut.
"""
import argparse
import array
import concurrent.futures
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

VALUE_PATTERNS = [
    ("M_Rd", re.compile(r"(?:GRENZTRAGMOMENT|Grenztragmoment) M_Rd =\s*(-?[0-9.]+)")),
    ("M_Rm", re.compile(r"GRENZTRAGMOMENT M_Rm =\s*(-?[0-9.]+)")),
    ("Mm,kr", re.compile(r"kritisches Moment Mm,kr =\s*(-?[0-9.]+)")),
    ("q,kr", re.compile(r"q,kr =\s*(-?[0-9.]+)")),
    ("g2,kr", re.compile(r"g2,kr =\s*(-?[0-9.]+)")),
    ("q,Str", re.compile(r"q,Str =\s*(-?[0-9.]+)")),
]
VERDICT = re.compile(r"\*\*\*\*\s*(k e i n e|nur eine eingeschr\S*|eine ausreichende)\s.*Sicherheit gegen Kippversagen")
MESSAGES = re.compile(
    r"(versagt bereits unter[^<\n]*|Keine kritische Last gefunden|Abbruch in UP \S+|"
    r"Gleichgewichtsiteration abgebrochen|ABGEBROCHEN NACH SCHRITT|NICHT AUSREICHEND|"
    r"kein Dehnungszustand[^<\n]*|Fehlerhafte Datendatei|fehlerhafte Datenzeile)")


# The system calls that read a file descriptor (read, readv, pread64), by the architecture of the program
# as its executable's ELF header gives it (class: 1 for 32 bits, 2 for 64; then e_machine): the generic
# table (arm64, riscv, loongarch), the old i386 one (also 32-bit arm and s390), powerpc's, x86_64's. A
# 32-bit program under a 64-bit kernel calls the kernel through its 32-bit table, and /proc shows those
# numbers.
READ_SYSCALLS = {
    (2, 62): {0, 17, 19},  # x86_64
    (1, 3): {3, 145, 180},  # i386
    (1, 40): {3, 145, 180},  # 32-bit arm
    (1, 22): {3, 145, 180},  # s390
    (2, 22): {3, 145, 180},  # s390x
    (1, 20): {3, 145, 179},  # ppc
    (2, 21): {3, 145, 179},  # ppc64
    (2, 183): {63, 65, 67},  # aarch64
    (1, 243): {63, 65, 67},  # riscv32
    (2, 243): {63, 65, 67},  # riscv64
    (2, 258): {63, 65, 67},  # loongarch64
}


def syscalls_of_header(head):
    """The read system calls of a program by the first bytes of its executable; None where it is no ELF
    file or an architecture whose numbers are not known here."""
    if len(head) < 20 or head[:4] != b"\x7fELF" or head[5] not in (1, 2):
        return None
    machine = int.from_bytes(head[18:20], "little" if head[5] == 1 else "big")
    return READ_SYSCALLS.get((head[4], machine))


def read_syscalls(pid):
    """The read system calls of the program running as pid, by its own executable (it may exec another:
    a stand-in script that starts the program); None where they cannot be told."""
    try:
        with open(f"/proc/{pid}/exe", "rb") as f:
            return syscalls_of_header(f.read(20))
    except OSError:
        return None


PROGRAM = object()  # waiting_for_input: the read system calls of the program itself


def waiting_for_input(pid, reads=PROGRAM):
    """True while the process blocks reading its standard input.

    The system call it waits in (/proc/PID/syscall: its number, then its arguments), where the numbers of
    the program's architecture are known (`reads`: the program's own by default, None for none) and the
    system shows it; else the process state: asleep in the
    kernel (S) and, where the kernel names it, in a read of a pipe. The caller has drained the program's
    output and given it no unread input, so a program asleep then waits for input."""
    if reads is PROGRAM:
        reads = read_syscalls(pid)
    if reads is not None:
        try:
            with open(f"/proc/{pid}/syscall") as f:
                fields = f.read().split()
            if len(fields) > 1 and fields[0].isdigit():
                return int(fields[0]) in reads and int(fields[1], 16) == 0
        except (OSError, ValueError):
            pass
    try:
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    if state != "S":
        return False
    try:
        with open(f"/proc/{pid}/wchan") as f:
            wchan = f.read().strip()
    except OSError:
        return True
    return wchan in ("", "0") or "pipe" in wchan or "read" in wchan


def unread(fd):
    """Bytes written to a pipe and not yet read."""
    buf = array.array("i", [0])
    fcntl.ioctl(fd, termios.FIONREAD, buf)
    return buf[0]


def end_group(p, kill=False):
    """Ends the program (with `kill`) and whatever is left of its process group, then reaps the program.

    The program leads a group of its own (start_new_session). Its end is awaited without reaping it
    (WNOWAIT), so that the group's number cannot pass to another process before the group is killed: a
    stand-in that forks (a script without exec) leaves no child running."""
    if kill:
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    try:
        os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOWAIT)
    except ChildProcessError:
        pass
    try:
        os.killpg(p.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    p.wait()


def ended_by(p, deadline):
    """True when the program ends by the deadline (a time.time()); it is not reaped, as in end_group."""
    while True:
        try:
            if os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOWAIT | os.WNOHANG) is not None:
                return True
        except ChildProcessError:
            return True
        left = deadline - time.time()
        if left <= 0:
            return False
        time.sleep(min(0.05, left))


def cut(line, width):
    """The line, cut to `width` characters where it is longer, saying how much is left out."""
    if len(line) <= width:
        return line
    return f"{line[:width]} ... ({len(line) - width} more characters)"


def run(program, folder, name, yes, timeout, first_answer=None):
    """Runs NAME.TVR in folder, answering question by question; returns (status, transcript).

    The status is the exit status (negative: the signal that ended the program), "timeout" after
    `timeout` seconds, or "never answered" for a program that ended before it was given any answer. With
    `first_answer` the program is stopped at its first answer (status "answered"), or as "never answered"
    where it has not waited for input within `first_answer` seconds. A program that closes its output is
    waited for at most the rest of that time, then ended with its group as one that had kept it open."""
    p = subprocess.Popen([program], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, start_new_session=True)
    out = b""
    names_given = 0
    answers = 0
    answered_at = 0
    start = time.time()
    while True:
        waited = time.time() - start
        stop = None
        if first_answer is not None and (answers > 0 or waited > first_answer):
            stop = "answered" if answers > 0 else "never answered"
        elif first_answer is None and waited > timeout:
            stop = "timeout"
        if stop is not None:
            end_group(p, kill=True)
            return (stop, out.decode("utf-8", "replace"))
        r, _, _ = select.select([p.stdout], [], [], 0.005)
        if r:
            data = os.read(p.stdout.fileno(), 65536)
            if not data:
                break
            out += data
            continue
        # Answer only a program that waits for input with every answer read and its output drained.
        if p.stdin.closed or not waiting_for_input(p.pid) or unread(p.stdin.fileno()) > 0:
            continue
        if select.select([p.stdout], [], [], 0)[0]:
            continue
        # What the program wrote since the last answer: the question it waits for.
        tail = out[answered_at:].decode("utf-8", "replace")
        answered_at = len(out)
        answer = ""
        if "NAME DER EINGABEDATEI" in tail:
            names_given += 1
            if names_given > 1:
                p.stdin.close()
                continue
            answer = name
        elif "Soll die max. Traglast berechnet werden ?" in tail:
            answer = "j" if yes else ""
        try:
            p.stdin.write((answer + "\n").encode())
            p.stdin.flush()
            answers += 1
        except (BrokenPipeError, ValueError):
            p.stdin.close()
    # The end of the output is not the end of the program: one that closed it may go on for ever.
    if not ended_by(p, start + (timeout if first_answer is None else first_answer)):
        end_group(p, kill=True)
        return ("timeout" if first_answer is None else "never answered", out.decode("utf-8", "replace"))
    end_group(p)
    return (p.returncode if answers > 0 else "never answered", out.decode("utf-8", "replace"))


def results(folder, name, transcript):
    erg = os.path.join(folder, name + ".ERG")
    text = ""
    if os.path.exists(erg):
        with open(erg, encoding="utf-8", errors="replace") as f:
            text = f.read()
    values = []
    for line in text.splitlines():
        for key, pat in VALUE_PATTERNS:
            m = pat.search(line)
            if m:
                try:
                    values.append((key, float(m.group(1))))
                except ValueError:
                    pass
    verdicts = [m.group(1) for m in VERDICT.finditer(text)]
    messages = sorted(set(m.group(1).strip() for m in MESSAGES.finditer(text + transcript)))
    return values, verdicts, messages


def one(program, path, yes, timeout, first_answer=None):
    name = os.path.splitext(os.path.basename(path))[0]
    folder = tempfile.mkdtemp(prefix="talvor_cmp_")
    try:
        shutil.copy(path, os.path.join(folder, os.path.basename(path)))
        seitenkopf = os.path.join(os.path.dirname(path), "SEITENKOPF.TXT")
        if os.path.exists(seitenkopf):
            shutil.copy(seitenkopf, folder)
        status, transcript = run(program, folder, name, yes, timeout, first_answer)
        return (status,) + results(folder, name, transcript)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def data_files(args):
    found = []
    for a in args or [os.path.join(ROOT, "examples"), os.path.join(ROOT, "tests")]:
        if os.path.isfile(a):
            found.append(os.path.abspath(a))
            continue
        for d, _, files in os.walk(a):
            for f in files:
                if f.endswith(".TVR"):
                    found.append(os.path.join(d, f))
    # One run per data file name and content.
    seen, unique = set(), []
    for f in sorted(found):
        with open(f, "rb") as h:
            key = h.read()
        if key in seen:
            continue
        seen.add(key)
        unique.append(f)
    return unique


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("paths", nargs="*")
    ap.add_argument("--limit", type=float, default=0.001, help="relative change listed (default 0.001)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--timeout", type=float, default=600.0, help="seconds per run")
    ap.add_argument("--first-answer", type=float, default=10.0,
                    help="seconds the first run of each build may take to ask its first question (default 10)")
    ap.add_argument("--plain-only", action="store_true", help="no run with the maximum-load iteration")
    ap.add_argument("--width", type=int, default=300,
                    help="characters of a line of the list beyond which it is cut (default 300)")
    a = ap.parse_args()
    files = data_files(a.paths)
    modes = [False] if a.plain_only else [False, True]
    jobs = [(f, yes) for f in files for yes in modes]
    if not jobs:
        print("compare-builds: no data file to run", file=sys.stderr)
        return 2
    # A program that is never answered compares nothing: every run would only wait for its timeout.
    for program in (a.old, a.new):
        status = one(os.path.abspath(program), jobs[0][0], False, a.timeout, a.first_answer)[0]
        if status != "answered":
            print(f"compare-builds: {program} asked nothing within {a.first_answer:g} s of its start "
                  f"({os.path.relpath(jobs[0][0], ROOT)}: {status}); is it the program? Nothing compared.",
                  file=sys.stderr)
            return 2
    changed = 0
    uncompared = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {}
        for f, yes in jobs:
            futures[(f, yes)] = (pool.submit(one, os.path.abspath(a.old), f, yes, a.timeout),
                                 pool.submit(one, os.path.abspath(a.new), f, yes, a.timeout))
        for (f, yes), (fo, fn) in futures.items():
            o, n = fo.result(), fn.result()
            label = os.path.relpath(f, ROOT) + (" (j)" if yes else "")
            # A run that timed out, was never answered, or ended otherwise than with 0 or 1 compares nothing
            # of its results, also where both builds ended alike.
            if o[0] not in (0, 1) or n[0] not in (0, 1):
                uncompared.append(f"{label}: {o[0]} -> {n[0]}")
                continue
            lines = []
            if o[0] != n[0]:
                lines.append(f"exit status {o[0]} -> {n[0]}")
            if o[2] != n[2]:
                lines.append(f"verdicts {o[2]} -> {n[2]}")
            if o[3] != n[3]:
                lines.append(f"messages {o[3]} -> {n[3]}")
            ov, nv = o[1], n[1]
            if [k for k, _ in ov] != [k for k, _ in nv]:
                # Where the values differ in kind or count, from the first that differs on: a report of
                # millions of values gives one line, not all of them.
                at = next(i for i in range(max(len(ov), len(nv)))
                          if i >= len(ov) or i >= len(nv) or ov[i][0] != nv[i][0])
                lines.append(f"values ({len(ov)} -> {len(nv)}) differ from position {at + 1} on: "
                             f"{ov[at:at + 5]} -> {nv[at:at + 5]}")
            else:
                for (k, x), (_, y) in zip(ov, nv):
                    base = max(abs(x), abs(y))
                    if base > 0 and abs(x - y) > a.limit * base:
                        lines.append(f"{k} {x:g} -> {y:g} ({100.0 * (y - x) / x if x else float('inf'):+.2f} %)")
            if lines:
                changed += 1
                print(cut(label, a.width))
                for l in lines:
                    print("    " + cut(l, a.width))
    if uncompared:
        print("Not compared (exit status other than 0 or 1 in a build):")
        for u in uncompared:
            print("    " + cut(u, a.width))
    print(f"{changed} of {len(jobs)} runs changed, {len(uncompared)} not compared ({len(files)} data files)")
    return 1 if changed or uncompared else 0


if __name__ == "__main__":
    sys.exit(main())

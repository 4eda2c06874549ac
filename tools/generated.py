"""What every generator under tools/ shares: the line that opens each file it
writes (naming the tool, so a reader of the file knows where to make a change),
and --check, which compares instead of writing and names every file that differs.

Not a generator itself: the tools import it.
"""
import hashlib
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def tool_name(tool_file):
    return "tools/" + pathlib.Path(tool_file).name


def first_line(tool_file, comment):
    """The opening line of a text file: comment is "//" for JSON (read with
    comments) and "#" for tables."""
    return f"{comment} written by {tool_name(tool_file)}; edit the tool, not this file\n"


def manifest(tool_file, files, root):
    """Binary files (PNG, WAV) cannot carry a line: a table beside them lists each
    with its size and SHA-256, and opens with the tool's line."""
    lines = [first_line(tool_file, "#").rstrip("\n"), "file\tbytes\tsha256"]
    for path in sorted(files):
        data = files[path]
        lines.append(f"{pathlib.Path(path).relative_to(root).as_posix()}\t{len(data)}\t"
                     f"{hashlib.sha256(data).hexdigest()}")
    return "\n".join(lines) + "\n"


def finish(tool_file, files, argv):
    """Writes `files` ({path: str or bytes}), or with --check in argv compares
    them with what is on disk. Returns the exit code: 1 when a file differs."""
    check = "--check" in argv
    stale = []
    for key in sorted(files, key=str):
        path = pathlib.Path(key)
        content = files[key]
        data = content.encode("utf-8") if isinstance(content, str) else content
        if check:
            if not path.is_file() or path.read_bytes() != data:
                stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    for path in stale:
        try:
            shown = path.resolve().relative_to(ROOT)
        except ValueError:
            shown = path
        print(f"{tool_name(tool_file)} --check: {shown} differs from what the tool writes "
              f"(run {tool_name(tool_file)} and commit the result)", file=sys.stderr)
    return 1 if stale else 0

#!/usr/bin/python3
"""Checks that the README, CONTRIBUTING.md and the pages of docs/ still tell the truth about the
tree: every link and picture points at a file that exists, and at a heading its page has; every
path into the tree names something there; every option given to a script is in that script,
every option given to the game is in its --help, and every SAUCER_ CMake option is one the build
declares; the README's two commands are ./play.sh and ./test.sh, and .ci/run runs ./test.sh;
headings go down one level at a time, a table's rows have its header's cells, pictures have
alternative text, and the README links every page of docs/.

Usage: check-docs.py ROOT PROGRAM
PROGRAM is the built game, asked for its --help. Exit status 0 when the pages hold, 1 with one
line a fault ("check-docs: PAGE:LINE: what") when not."""
import glob
import os
import re
import subprocess
import sys

# Folders of the tree that a page names paths in.
TREE_FOLDERS = r"\.ci|bench|cmake|dist|docs|fuzz|scripts|src|tests|tools|web"
TREE_PATH = re.compile(r"(?<![\w./$~-])(?:(?:" + TREE_FOLDERS + r")/[\w./+-]*|\./[\w-]+\.sh)")
LINK = re.compile(r"(!?)\[((?:[^\]\[]|`[^`]*`)*)\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1", re.S)
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")
# A command whose options are checked: a script of the tree, or the game.
COMMAND = re.compile(r"(?:^|(?<=[\s(;&|]))((?:\./)?scripts/[\w.-]+|\./play\.sh|(?:\./|/usr/games/)?"
                     r"saucer-range)(?=\s|$)(.*)")
ARGS_END = re.compile(r"\s#|&&|\|\||[|;)]")
CMAKE_FLAG = re.compile(r"-D(SAUCER_\w+)")
CMAKE_SPAN = re.compile(r"(SAUCER_\w+)(?:=(?:ON|OFF))?")
HEADING = re.compile(r"(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"\s*(```|~~~)")


class Page:
    """A page's text cut into headings, prose blocks, code spans and code blocks."""

    def __init__(self, root, rel):
        self.rel = rel
        self.dir = os.path.dirname(os.path.join(root, rel))
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            self.lines = f.read().split("\n")
        self.headings = []  # (line, level, text)
        self.code_blocks = []  # [(line, text)] of each fenced or indented code block
        self.blocks = []  # (first line, text) of prose: paragraphs, list items, table rows
        self._split()

    def _split(self):
        fence, block, block_start, blank_before = None, [], 0, True
        for number, line in enumerate(self.lines, 1):
            if fence:
                if line.strip().startswith(fence):
                    fence = None
                else:
                    self.code_blocks[-1].append((number, line))
                continue
            opened = FENCE.match(line)
            code_before = bool(self.code_blocks) and self.code_blocks[-1][-1:] == [
                (number - 1, self.lines[number - 2])]
            indented_code = line.startswith("    ") and (blank_before or code_before)
            if opened or indented_code or not line.strip() or HEADING.match(line):
                if block:
                    self.blocks.append((block_start, "\n".join(block)))
                    block = []
            if opened:
                fence = opened.group(1)
                self.code_blocks.append([])
            elif indented_code:
                if not code_before:
                    self.code_blocks.append([])
                self.code_blocks[-1].append((number, line))
            elif HEADING.match(line):
                level, text = HEADING.match(line).groups()
                self.headings.append((number, len(level), text))
            elif line.strip():
                if not block:
                    block_start = number
                block.append(line)
            blank_before = not line.strip()
        if block:
            self.blocks.append((block_start, "\n".join(block)))

    def code_lines(self):
        """(line, text) of every line of fenced and indented code."""
        return [entry for code in self.code_blocks for entry in code]

    def code_spans(self):
        """(line, text) of every inline code span."""
        for start, text in self.blocks:
            for m in CODE_SPAN.finditer(text):
                yield start + text.count("\n", 0, m.start()), m.group(2).replace("\n", " ")

    def links(self):
        """(line, is picture, text, target) of every link and picture outside code spans."""
        for start, text in self.blocks:
            spans = [m.span() for m in CODE_SPAN.finditer(text)]
            for m in LINK.finditer(text):
                if any(a < m.start() < b for a, b in spans):
                    continue
                line = start + text.count("\n", 0, m.start())
                yield line, m.group(1) == "!", m.group(2), m.group(3)

    def anchors(self):
        """The anchors of the page's headings, as GitHub makes them."""
        seen, result = {}, set()
        for _, _, text in self.headings:
            plain = LINK.sub(lambda m: m.group(2), text).replace("`", "")
            slug = re.sub(r"[^\w\- ]", "", plain.lower()).replace(" ", "-")
            count = seen.get(slug, 0)
            seen[slug] = count + 1
            result.add(slug if count == 0 else f"{slug}-{count}")
        return result


class Check:
    def __init__(self, root, program):
        self.root = root
        self.faults = []
        self.game_options = set(OPTION.findall(game_help(program)))
        self.cmake_options = declared_cmake_options(root)
        rels = ["README.md", "CONTRIBUTING.md"] + sorted(
            os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "docs", "*.md")))
        self.pages = {
            rel: Page(root, rel) for rel in rels if os.path.isfile(os.path.join(root, rel))
        }
        for rel in ("README.md", "CONTRIBUTING.md"):
            if rel not in self.pages:
                self.fault(rel, 0, "the page is missing")

    def fault(self, rel, line, what):
        self.faults.append(f"check-docs: {rel}:{line}: {what}")

    def run(self):
        for page in self.pages.values():
            self.check_links(page)
            self.check_tree_paths(page)
            self.check_options(page)
            self.check_headings(page)
            self.check_tables(page)
        self.check_two_commands()
        self.check_every_page_is_linked()
        return self.faults

    def resolve(self, page, target):
        """The file a link points at, relative to the root, and its anchor."""
        path, _, anchor = target.partition("#")
        full = os.path.join(page.dir, path) if path else os.path.join(self.root, page.rel)
        return os.path.relpath(os.path.normpath(full), self.root), anchor

    def check_links(self, page):
        for line, picture, text, target in page.links():
            if re.match(r"[a-z]+:", target):
                continue
            if picture and not text.strip():
                self.fault(page.rel, line, f"the picture {target} has no alternative text")
            rel, anchor = self.resolve(page, target)
            if rel.startswith("..") or not os.path.exists(os.path.join(self.root, rel)):
                self.fault(page.rel, line, f"the link to {target}: {rel} does not exist")
            elif anchor and rel.endswith(".md"):
                linked = self.pages.get(rel) or Page(self.root, rel)
                if anchor not in linked.anchors():
                    self.fault(page.rel, line,
                               f"the link to {target}: {rel} has no heading #{anchor}")

    def check_tree_paths(self, page):
        texts = page.code_lines()
        texts += [(start + i, row) for start, block in page.blocks
                  for i, row in enumerate(block.split("\n"))]
        for line, text in texts:
            for m in TREE_PATH.finditer(LINK.sub(lambda l: l.group(2), text)):
                path = m.group(0).rstrip(".,:")
                full = os.path.join(self.root, path)
                if not os.path.exists(full) and not glob.glob(glob.escape(full) + ".*"):
                    self.fault(page.rel, line, f"{path} does not exist")

    def check_options(self, page):
        for line, text in page.code_lines() + list(page.code_spans()):
            for m in COMMAND.finditer(text):
                self.check_command(page, line, m.group(1), ARGS_END.split(m.group(2))[0])
            if text.startswith("--") or text == "-h":
                self.check_command(page, line, "saucer-range", text)
            for m in CMAKE_FLAG.finditer(text):
                self.check_cmake(page, line, m.group(1))
            whole = CMAKE_SPAN.fullmatch(text)
            if whole:
                self.check_cmake(page, line, whole.group(1))

    def check_command(self, page, line, command, args):
        options = OPTION.findall(args)
        if "scripts/" in command:
            script = os.path.join(self.root, command.removeprefix("./"))
            if not os.path.isfile(script):
                return  # said by check_tree_paths
            with open(script, encoding="utf-8") as f:
                source = f.read()
            for option in options:
                if not re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])", source):
                    self.fault(page.rel, line, f"{command} has no option {option}")
        else:
            for option in options:
                if option not in self.game_options:
                    self.fault(page.rel, line, f"{option} is not an option of the game's --help")

    def check_cmake(self, page, line, name):
        if name not in self.cmake_options:
            self.fault(page.rel, line, f"{name} is not a CMake option of the build")

    def check_headings(self, page):
        previous = 0
        for line, level, text in page.headings:
            if previous == 0 and level != 1:
                self.fault(page.rel, line, f"the first heading \"{text}\" is not a title (#)")
            elif previous and level == 1:
                self.fault(page.rel, line, f"a second title \"{text}\"")
            elif level > previous + 1:
                self.fault(page.rel, line, f"the heading \"{text}\" skips a level")
            previous = level

    def check_tables(self, page):
        for start, block in page.blocks:
            rows = block.split("\n")
            if len(rows) < 2 or not rows[0].startswith("|") or not re.match(r"\|\s*:?-", rows[1]):
                continue
            cells = count_cells(rows[0])
            for i, row in enumerate(rows[1:], 1):
                if count_cells(row) != cells:
                    self.fault(page.rel, start + i,
                               f"a table row of {count_cells(row)} cells under a header of {cells}")

    def check_two_commands(self):
        readme = self.pages.get("README.md")
        if readme is None:
            return
        titled = [line for line, _, text in readme.headings if text == "Two commands"]
        if not titled:
            self.fault("README.md", 0, "no \"Two commands\" section")
            return
        after = [code for code in readme.code_blocks if code and code[0][0] > titled[0]]
        named = [text.split()[0] for _, text in (after[0] if after else [])
                 if text.strip() and not text.strip().startswith("#")]
        if named != ["./play.sh", "./test.sh"]:
            said = " and ".join(named) or "missing"
            self.fault("README.md", titled[0],
                       f"the two commands are {said}, not ./play.sh and ./test.sh")
        for command in ("play.sh", "test.sh"):
            if not os.access(os.path.join(self.root, command), os.X_OK):
                self.fault("README.md", titled[0], f"./{command} is not an executable script")
        ci = os.path.join(self.root, ".ci", "run")
        runs = []
        if os.path.isfile(ci):
            with open(ci, encoding="utf-8") as f:
                runs = [l for l in f if re.match(r"\s*(exec\s+)?\./test\.sh(\s|$)", l)]
        if not runs:
            self.fault(".ci/run", 0, "it does not run ./test.sh, the README's command")

    def check_every_page_is_linked(self):
        readme = self.pages.get("README.md")
        if readme is None:
            return
        linked = {self.resolve(readme, target)[0] for _, _, _, target in readme.links()}
        for rel in self.pages:
            if rel.startswith("docs/") and rel not in linked:
                self.fault("README.md", 0, f"no link to the page {rel}")


def count_cells(row):
    """The cells of a table row: its unescaped pipes, less the one that closes the row."""
    pipes = len(re.findall(r"(?<!\\)\|", row.strip()))
    return pipes - 1 if row.strip().endswith("|") else pipes


def game_help(program):
    try:
        out = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30)
    except OSError as e:
        sys.exit(f"check-docs: cannot run {program} --help: {e.strerror}")
    except subprocess.TimeoutExpired:
        sys.exit(f"check-docs: {program} --help did not end within 30 s")
    if out.returncode != 0:
        sys.exit(f"check-docs: {program} --help ended with status {out.returncode}")
    return out.stdout


def declared_cmake_options(root):
    names = set()
    files = [os.path.join(root, "CMakeLists.txt")]
    files += glob.glob(os.path.join(root, "*", "CMakeLists.txt"))
    files += glob.glob(os.path.join(root, "cmake", "*.cmake"))
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        names.update(re.findall(r"option\(\s*(SAUCER_\w+)", text))
        names.update(re.findall(r"set\(\s*(SAUCER_\w+)[^)]*\bCACHE\b", text))
    return names


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check-docs.py ROOT PROGRAM")
    root, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    faults = Check(root, program).run()
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("the pages' links, headings, paths, options and two commands hold")


if __name__ == "__main__":
    main()

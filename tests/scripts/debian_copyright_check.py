"""debian/copyright states the sources' copyright: the paragraphs of
data/copyright (the binary package's) for the files of the sources, and the
licence paragraphs they use, word for word. The dictionaries' paragraph is
the binary package's alone: they are made at build time."""

import sys


def paragraphs(path):
    with open(path, encoding="utf-8") as f:
        return f.read().rstrip("\n").split("\n\n")


def field(paragraph, name):
    for line in paragraph.split("\n"):
        if line.startswith(name + ":"):
            return line[len(name) + 1:].strip()
    return None


def main(source):
    binary = paragraphs(f"{source}/data/copyright")[1:]
    files = [p for p in binary if field(p, "Files") and "dico.dmp" not in field(p, "Files")]
    used = {name.strip() for p in files for name in field(p, "License").split(" and ")}
    licences = [p for p in binary if field(p, "Files") is None and field(p, "License") in used]
    expected = files + licences
    found = paragraphs(f"{source}/debian/copyright")[1:]
    if found != expected:
        print("debian/copyright does not state data/copyright's paragraphs for the sources;\n"
              "expected, after its header:\n\n" + "\n\n".join(expected))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

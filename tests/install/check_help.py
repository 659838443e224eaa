#!/usr/bin/env python3
"""Checks the help document: UTF-8, every element closed in order, every
"#anchor" link pointing at an id of the page, and no resource outside the file
(no src, no stylesheet or script link, no remote href but mailto:).

usage: check_help.py cxhelp.html
"""
import sys
from html.parser import HTMLParser

VOID = {"meta", "br", "hr", "img", "input", "link", "col", "wbr", "source"}


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.ids = set()
        self.links = []
        self.errors = []

    def where(self):
        return "line %d" % self.getpos()[0]

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            if attrs["id"] in self.ids:
                self.errors.append("%s: id %r twice" % (self.where(), attrs["id"]))
            self.ids.add(attrs["id"])
        if "src" in attrs or tag in ("script", "link", "iframe", "object", "embed"):
            self.errors.append("%s: external resource <%s>" % (self.where(), tag))
        href = attrs.get("href")
        if href is not None:
            if href.startswith("#"):
                self.links.append((self.getpos()[0], href[1:]))
            elif not href.startswith("mailto:"):
                self.errors.append("%s: link out of the file %r" % (self.where(), href))
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1][0] != tag:
            opened = self.stack[-1] if self.stack else ("nothing", 0)
            self.errors.append("%s: </%s> closes <%s> of line %d" %
                               (self.where(), tag, opened[0], opened[1]))
            return
        self.stack.pop()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    data = open(sys.argv[1], "rb").read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        sys.exit("%s: not UTF-8: %s" % (sys.argv[1], e))
    checker = Checker()
    checker.feed(text)
    checker.close()
    errors = checker.errors
    errors += ["<%s> of line %d not closed" % s for s in checker.stack]
    errors += ["line %d: link to missing #%s" % (line, target)
               for line, target in checker.links if target not in checker.ids]
    if '<meta charset="utf-8">' not in text:
        errors.append('no <meta charset="utf-8">')
    for e in errors:
        print("%s: %s" % (sys.argv[1], e), file=sys.stderr)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()

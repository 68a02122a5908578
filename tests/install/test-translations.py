#!/usr/bin/python3
"""The shipped catalogues (translations/*.ts) against the sources.

Fails when a text marked for translation anywhere in src/ (tr(), QT_TR_NOOP,
QCoreApplication::translate, ...) is missing from a catalogue, when a catalogue
keeps a text the sources no longer have, or when an entry is unfinished or empty.
A translation keeps the source's placeholders (%1, %n), its access key (&) and the
blanks and line breaks it starts and ends with (texts are put together from
pieces), and gives every plural form of its language.

    test-translations.py <lupdate> <source folder>
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

# Plural forms of each shipped language, as lupdate writes them.
PLURAL_FORMS = {"de": 2, "en": 2, "fr": 2}


def text_of(element):
    """The element's text with lupdate's <byte value="xd"/> characters put back."""
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def placeholders(text):
    return sorted(re.findall(r"%(?:n|L?\d{1,2})", text))


def access_key(text):
    return re.search(r"&(?!&)\S", text.replace("&&", "")) is not None


def edges(text):
    lead = re.match(r"\s*", text).group(0)
    trail = re.search(r"\s*$", text).group(0)
    return lead, trail


def check_translation(where, source, translation, problems):
    if not translation:
        problems.append(f"{where}: empty translation")
        return
    if placeholders(source) != placeholders(translation):
        problems.append(f"{where}: placeholders {placeholders(source)} became {placeholders(translation)}")
    if access_key(source) != access_key(translation):
        problems.append(f"{where}: the access key (&) is lost or added: {translation!r}")
    if edges(source) != edges(translation):
        problems.append(f"{where}: starts or ends with other blanks or line breaks: {translation!r}")


def check(catalogue, lupdate, sources, work):
    language = re.match(r"tarnwick_(\w+)\.ts$", catalogue.name).group(1)
    copy = work / catalogue.name
    shutil.copyfile(catalogue, copy)
    options = ["-pluralonly"] if language == "en" else []
    # Without -no-obsolete: a text gone from the sources stays, marked vanished.
    run = subprocess.run([lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h", *options,
                          str(sources / "src"), "-ts", str(copy)], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"lupdate failed: {run.stdout}{run.stderr}"]
    problems = []
    root = ET.parse(copy).getroot()
    if root.get("language", "").split("_")[0] != language:
        problems.append(f"the language attribute is {root.get('language')!r}")
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = text_of(message.find("source"))
            where = f"{name}: {source!r}"
            translation = message.find("translation")
            kind = translation.get("type", "")
            if kind == "unfinished" and message.get("numerus") != "yes" and not text_of(translation):
                problems.append(f"{where}: not in the catalogue, or not translated")
                continue
            if kind in ("unfinished", "vanished", "obsolete"):
                problems.append(f"{where}: {kind}" + (" (the sources no longer have it)"
                                                       if kind != "unfinished" else ""))
                continue
            if message.get("numerus") == "yes":
                forms = [text_of(f) for f in translation.findall("numerusform")]
                if len(forms) != PLURAL_FORMS[language]:
                    problems.append(f"{where}: {len(forms)} plural forms, {language} has "
                                    f"{PLURAL_FORMS[language]}")
                for form in forms:
                    check_translation(where, source, form, problems)
            else:
                check_translation(where, source, text_of(translation), problems)
    if count == 0:
        problems.append("no text at all")
    return problems


def main():
    lupdate, sources = sys.argv[1], Path(sys.argv[2]).resolve()
    catalogues = sorted((sources / "translations").glob("tarnwick_*.ts"))
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for catalogue in catalogues:
            problems = check(catalogue, lupdate, sources, Path(work))
            for problem in problems:
                print(f"FAIL: {catalogue.name}: {problem}")
            failures += len(problems)
    if not catalogues:
        print("FAIL: no catalogue in translations/")
        failures += 1
    if failures == 0:
        print(f"translations: {', '.join(c.name for c in catalogues)} hold every text of the sources, "
              "all translated")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

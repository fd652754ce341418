"""Reads the resources of a Windows executable, as Windows finds them at start.

    pe_resources.py <file.exe>             one line per resource: "<type> <id> <language> <size>"
    pe_resources.py <file.exe> TYPE ID     that resource's bytes (24 1: the application manifest)
    pe_resources.py <file.exe> --manifest  what the application manifest tells Windows, one line
    pe_resources.py <file.exe> --version   the version resource's texts, "<block> <name>=<text>"
                                           a line each, then "Translation <lang>/<code page> ..."

Types and ids by number (3 icon, 14 icon group, 16 version, 24 manifest); named ones by name.
"""
import struct
import sys
import xml.etree.ElementTree as ET


def resources(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise SystemExit("not a Windows executable")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]  # the resource directory
    table = optional + optional_size

    def offset(at):
        for i in range(sections):
            _, size, address, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            if address <= at < address + max(size, raw_size):
                return raw + at - address
        raise SystemExit(f"address {at:#x} lies in no section")

    base = offset(rva)

    def name(entry):
        if entry & 0x80000000:
            at = base + (entry & 0x7FFFFFFF)
            length = struct.unpack_from("<H", data, at)[0]
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return str(entry)

    def walk(at, path):
        named, ids = struct.unpack_from("<HH", data, base + at + 12)
        for i in range(named + ids):
            entry, target = struct.unpack_from("<II", data, base + at + 16 + 8 * i)
            if target & 0x80000000:
                yield from walk(target & 0x7FFFFFFF, path + [name(entry)])
            else:
                data_rva, size = struct.unpack_from("<II", data, base + target)
                yield path + [name(entry)], data[offset(data_rva):offset(data_rva) + size]

    return list(walk(0, []))


def manifest_line(blob):
    try:
        root = ET.fromstring(blob)
    except ET.ParseError as e:
        return f"no well-formed manifest: {e}"

    def said(tag, attribute=None):
        return ",".join(e.get(attribute) if attribute else (e.text or "")
                        for e in root.iter() if e.tag.endswith("}" + tag))

    return (f"supportedOS={said('supportedOS', 'Id')} longPathAware={said('longPathAware')} "
            f"dpiAware={said('dpiAware')} dpiAwareness={said('dpiAwareness')} "
            f"level={said('requestedExecutionLevel', 'level')}")


def version_lines(blob):
    """The string blocks and translation table of a VS_VERSIONINFO resource, in their order."""

    def node(at):  # (key, value bytes, children's start, end) of the node at `at`
        length, value_length, text = struct.unpack_from("<HHH", blob, at)
        key_end = at + 6
        while blob[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = blob[at + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        size = value_length * (2 if text else 1)
        return key, blob[value:value + size], (value + size + 3) & ~3, at + length

    def children(start, end):
        while start < end:
            found = node(start)
            yield found
            start = (found[3] + 3) & ~3

    lines = []
    _, _, start, end = node(0)
    for key, _, child_start, child_end in children(start, end):
        for name, value, inner_start, inner_end in children(child_start, child_end):
            if key == "StringFileInfo":  # a block per language, its texts inside
                for text_name, text, _, _ in children(inner_start, inner_end):
                    lines.append(f"{name} {text_name}={text.decode('utf-16-le').rstrip(chr(0))}")
            elif key == "VarFileInfo":  # pairs of language and code page
                words = struct.unpack_from(f"<{len(value) // 2}H", value)
                lines.append(name + " " + " ".join(
                    f"{words[i]:04x}/{words[i + 1]}" for i in range(0, len(words) - 1, 2)))
    return lines


def main():
    with open(sys.argv[1], "rb") as f:
        found = resources(f.read())
    if sys.argv[2:] == ["--manifest"]:
        manifests = [blob for path, blob in found if path[:2] == ["24", "1"]]
        print(manifest_line(manifests[0]) if manifests else "no manifest")
        return 0
    if sys.argv[2:] == ["--version"]:
        versions = [blob for path, blob in found if path[:2] == ["16", "1"]]
        print("\n".join(version_lines(versions[0])) if versions else "no version")
        return 0
    if len(sys.argv) == 4:
        for path, blob in found:
            if path[:2] == sys.argv[2:4]:
                sys.stdout.buffer.write(blob)
                return 0
        return 1
    for path, blob in found:
        print(" ".join(path), len(blob))
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Compares two statement logs as the benchmarks write them: every statement
text in order, the database layer's marks (group transactions, row limits) left out."""
import struct
import sys

GROUP_MARK = 0x100


def statements(path):
    data = open(path, "rb").read()
    at = 0
    out = []
    while at < len(data):
        file, length = struct.unpack_from("<ii", data, at)
        at += 8
        text = data[at:at + length]
        at += length
        if file < GROUP_MARK:
            out.append((file, text))
    return out


def main():
    old, new = statements(sys.argv[1]), statements(sys.argv[2])
    for i, (a, b) in enumerate(zip(old, new)):
        if a != b:
            print(f"statement {i} differs:\n  {a}\n  {b}")
            return 1
    if len(old) != len(new):
        print(f"{len(old)} statements against {len(new)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

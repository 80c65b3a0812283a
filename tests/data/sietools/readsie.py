#!/usr/bin/env python3
"""Reads an SIE 4 file on its own terms, apart from the program's reader, and checks what a receiving program
relies on: the file's label and type, one #KONTO for each account a balance names (and each account a transaction
names, in a file with balances: a file of vouchers alone, type 4I, may name the receiving program's own accounts),
a four-digit #SRU code for a declared account, amounts with at most two decimals, and every #VER block balancing
to zero.

Prints one line a finding ("FEL: ...") and, after them, the file's SRU codes as "SRU <account> <code>", one a line,
sorted by account; exits 1 when there is a finding, 0 otherwise.

    readsie.py file.se
"""
import re
import sys
from decimal import Decimal, InvalidOperation

AMOUNT = re.compile(r"^-?\d+(\.\d{1,2})?$")


def fields_of(line):
    """The line's fields: blanks part them, a quoted field keeps its blanks (\\" is a quote), {...} is one field."""
    fields, pos, n = [], 0, len(line)
    while pos < n:
        c = line[pos]
        if c in " \t":
            pos += 1
        elif c == '"':
            pos += 1
            text = []
            while pos < n and line[pos] != '"':
                if line[pos] == "\\" and pos + 1 < n:
                    pos += 1
                text.append(line[pos])
                pos += 1
            fields.append("".join(text))
            pos += 1
        elif c == "{":
            end = line.find("}", pos)
            end = n if end < 0 else end
            fields.append(line[pos:end + 1])
            pos = end + 1
        else:
            start = pos
            while pos < n and line[pos] not in " \t":
                pos += 1
            fields.append(line[start:pos])
    return fields


def amount_of(text, where, findings):
    if not AMOUNT.match(text):
        findings.append(f"{where}: beloppet '{text}' är inget belopp med högst två decimaler")
        return Decimal(0)
    try:
        return Decimal(text)
    except InvalidOperation:
        findings.append(f"{where}: beloppet '{text}' går inte att läsa")
        return Decimal(0)


def read(path):
    data = open(path, "rb").read()
    text = data.decode("cp437")  # the format's character set: IBM PC 8-bit
    lines = text.split("\r\n")
    findings, accounts, sru, named, transactions = [], set(), {}, [], []
    if lines and lines[-1] == "":
        lines.pop()
    else:
        findings.append("filen slutar inte med ett radslut")
    labels = [fields_of(l)[0] for l in lines if l.strip()]
    if "#FLAGGA" not in labels:
        findings.append("#FLAGGA saknas")
    if "#SIETYP" not in labels:
        findings.append("#SIETYP saknas")
    voucher, voucherLine = None, 0
    for number, line in enumerate(lines, 1):
        fields = fields_of(line)
        if not fields:
            continue
        where = f"rad {number}"
        label = fields[0]
        if label == "{":
            voucher = Decimal(0) if voucherLine else None
            continue
        if label == "}":
            if voucher is not None and voucher != 0:
                findings.append(f"verifikatet på rad {voucherLine} balanserar inte: {voucher}")
            voucher, voucherLine = None, 0
            continue
        if label == "#VER":
            voucherLine = number
        elif label == "#KONTO":
            if fields[1] in accounts:
                findings.append(f"{where}: kontot {fields[1]} har mer än en #KONTO")
            accounts.add(fields[1])
        elif label == "#SRU":
            if len(fields) != 3 or not re.fullmatch(r"\d{4}", fields[2]):
                findings.append(f"{where}: #SRU ska ha ett konto och en fyrsiffrig kod: {line}")
            else:
                sru[fields[1]] = fields[2]
        elif label in ("#IB", "#UB", "#OIB", "#OUB") and len(fields) >= 4:
            named.append((where, fields[2]))
            amount_of(fields[-1] if label in ("#IB", "#UB") else fields[4], where, findings)
        elif label == "#RES" and len(fields) >= 4:
            named.append((where, fields[2]))
            amount_of(fields[3], where, findings)
        elif label == "#TRANS" and len(fields) >= 4:
            transactions.append((where, fields[1]))
            value = amount_of(fields[3], where, findings)
            if voucher is not None:
                voucher += value
    for account in sru:
        if account not in accounts:
            findings.append(f"#SRU för kontot {account}, som ingen #KONTO anger")
    if named:
        named += transactions
    for where, account in named:
        if account not in accounts:
            findings.append(f"{where}: kontot {account} har ingen #KONTO")
    return findings, sru


def main():
    findings, sru = read(sys.argv[1])
    for finding in findings:
        print("FEL: " + finding)
    for account in sorted(sru, key=lambda a: (len(a), a)):
        print(f"SRU {account} {sru[account]}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())

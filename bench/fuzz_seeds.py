#!/usr/bin/env python3
"""Writes the fuzz seed corpus: the templates of the test suite and the
examples, and a set of hand-made templates that reach every section and
declaration form. Each seed is two option bytes (see fuzz_harness.cpp)
followed by the template text.

Use: fuzz_seeds.py REPO OUTDIR [DICTIONARY]
The optional dictionary gets the keywords of the template language, in the
fuzzer's dictionary format.
"""
import glob
import hashlib
import os
import re
import sys

repo, outdir = sys.argv[1], sys.argv[2]
os.makedirs(outdir, exist_ok=True)

# A C++ string literal (plain or raw) and the blanks/comments between the
# pieces of one concatenated literal.
LITERAL = re.compile(r'R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)"|"(?P<plain>(?:[^"\\\n]|\\.)*)"', re.S)
GAP = re.compile(r'(?:\s|//[^\n]*\n)*\Z')

ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', '\\': '\\', '"': '"', "'": "'", 'a': '\a',
           'b': '\b', 'f': '\f', 'v': '\v', '?': '?'}


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c != '\\' or i + 1 == len(text):
            out.append(c)
            i += 1
            continue
        e = text[i + 1]
        if e == 'x':
            m = re.match(r'[0-9a-fA-F]{1,2}', text[i + 2:])
            out.append(chr(int(m.group(0), 16)) if m else 'x')
            i += 2 + (len(m.group(0)) if m else 0)
        elif e in '01234567':
            m = re.match(r'[0-7]{1,3}', text[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(ESCAPES.get(e, e))
            i += 2
    return ''.join(out)


def literals(source):
    """Yields each run of adjacent string literals as one text."""
    pieces, last_end = [], None
    for m in LITERAL.finditer(source):
        text = m.group('raw') if m.group('raw') is not None else unescape(m.group('plain'))
        if last_end is not None and GAP.match(source[last_end:m.start()]):
            pieces.append(text)
        else:
            if pieces:
                yield ''.join(pieces)
            pieces = [text]
        last_end = m.end()
    if pieces:
        yield ''.join(pieces)


def minimal(data='', parameters='', procedure='  f=0;\n'):
    return ('DATA_SECTION\n' + data + 'PARAMETER_SECTION\n' + parameters +
            '  objective_function_value f\nPROCEDURE_SECTION\n' + procedure)


HAND_MADE = [
    minimal('  init_int n\n  init_vector v(1,n)\n  init_matrix m(1,n,1,3)\n  init_3darray a3(1,2,1,3,1,4)\n',
            '  init_number a\n  init_bounded_number b(0,1,2)\n  init_vector x(1,n,2)\n'
            '  init_bounded_vector y(1,n,-1.5,1.5,3)\n  init_matrix w(1,2,1,2)\n'
            '  sdreport_number s\n  likeprof_number l\n  number t\n  vector u(1,n)\n'),
    minimal('  number d\n  int i\n  vector dv(1,5)\n  ivector iv(1,5)\n  matrix dm(1,2,1,2)\n  imatrix im(1,2,1,2)\n'
            '  3darray d3(1,2,1,2,1,2)\n  4darray d4(1,2,1,2,1,2,1,2)\n  5darray d5(1,2,1,2,1,2,1,2,1,2)\n'
            '  6darray d6(1,2,1,2,1,2,1,2,1,2,1,2)\n  7darray d7(1,2,1,2,1,2,1,2,1,2,1,2,1,2)\n'
            '  init_4darray i4(1,2,1,2,1,2,1,2)\n  init_5darray i5(1,2,1,2,1,2,1,2,1,2)\n'
            '  init_adstring s\n  init_line_adstring ls\n  init_ivector niv(1,3)\n  init_imatrix nim(1,2,1,2)\n'),
    minimal('  dll_init_int n\n  dll_init_number x\n  dll_init_vector v(1,n)\n  dll_init_matrix m(1,n,1,n)\n'
            '  dll_init_3darray a(1,2,1,2,1,2)\n  dll_adstring s\n  splus_int k\n  splus_vector sv(1,k)\n'
            '  dll_imatrix im(1,2,1,2)\n',
            '  dll_init_number p\n  dll_init_vector pv(1,n)\n  dll_init_bounded_number bp(0,1)\n'
            '  dll_init_bounded_vector bv(1,n,0,1)\n  dll_number q\n  splus_init_number sp\n'),
    minimal('  SPinit_int n\n  SPinit_number x\n  SPinit_vector v\n  SPint k\n  SPvector sv\n  SPmatrix sm\n'),
    minimal('  init_int n\n LOCAL_CALCS\n    n=2;\n END_CALCS\n  !!int k=3;\n  !! cout << n;\n',
            '  init_number a\n LOC_CALCS\n    a=1;\n END_CALCULATIONS\n  !!CLASS myclass c(1,2)\n'
            '  !!CLASS other o\n',
            '  f=square(a);\nFUNCTION foo\n  int i=0;\nFUNCTION double bar(int x, double y)\n  return x*y;\n'),
    'GLOBALS_SECTION\n  #include <math.h>\n  double g;\n' + minimal('  init_int n\n', '  init_number a\n') +
    'PRELIMINARY_CALCS_SECTION\n  a=1;\nREPORT_SECTION\n  report << a;\nFINAL_SECTION\n  cout << 1;\n'
    'BETWEEN_PHASES_SECTION\n  x=1;\nTOP_OF_MAIN_SECTION\n  arrmblsize=100;\nSLAVE_SECTION\n  s=1;\n'
    'RUNTIME_SECTION\n  maximum_function_evaluations 100,200\n  convergence_criteria .1,.01\n',
    minimal('  init_int n\n', '  init_number a\n  init_vector v(1,3)\n') +
    'INITIALIZATION_SECTION\n  a 1.5\n  v 2\n',
    minimal('', '  init_bounded_number_vector bn(1,3,lb,ub,ph)\n  init_bounded_vector_vector bvv(1,2,1,3,0,1)\n'
            '  init_number_vector nv(1,3,ph)\n  init_vector_vector vv(1,2,1,3)\n  init_matrix_vector mv(1,2,1,2,1,2)\n'
            '  init_bounded_matrix_vector bmv(1,2,1,2,1,2,0,1)\n  init_bounded_dev_vector dv(1,5,-1,1,2)\n'
            '  init_bounded_matrix bm(1,2,1,2,0,1,2)\n  init_bounded_3darray b3(1,2,1,2,1,2,0,1)\n'
            '  equality_constraint_vector e(1,2)\n  inequality_constraint_vector ie(1,2)\n'
            '  sdreport_vector sv(1,2)\n  sdreport_matrix sm(1,2,1,2)\n  matrix m(1,2,1,2)\n  3darray a3(1,2,1,2,1,2)\n'
            '  4darray a4(1,2,1,2,1,2,1,2)\n  5darray a5(1,2,1,2,1,2,1,2,1,2)\n  init_int k\n'),
    minimal('  init_int n // a comment\n', '  init_number a;\n', '  f=0; // c\n FUNCTION_DECLARATION double g(int)\n'),
    'DATA_SECTION\r\n  init_int n\r\nPARAMETER_SECTION\r\n  objective_function_value f\r\nPROCEDURE_SECTION\r\n  f=0;\r\n',
    minimal('  init_vector v(1,n)\n  init_vector w(i,j,k)\n  vector z(a*b,c+d)\n'),
    'DATA_SECTION\n  init_int n\n\x1a  garbage\n',
    '',
    'PROCEDURE_SECTION\n  f=0;\n',
    'DATA_SECTION\nPARAMETER_SECTION\nPROCEDURE_SECTION\n',
    minimal('  init_number x\n', '', '  f=0;\nFUNCTION a->b\n  x;\n'),
]

seeds = set()


def add(text):
    if len(text.encode('latin-1', 'replace')) > 64 * 1024:
        return
    seeds.add(text)


for path in sorted(glob.glob(os.path.join(repo, 'tests/e2e/*_test.cpp'))):
    with open(path, encoding='utf-8', errors='replace') as f:
        source = f.read()
    for text in literals(source):
        if '\n' not in text:
            continue
        add(text)
        if 'SECTION' not in text:
            add(minimal(text))
for pattern in ('tests/compile/*.tpl', 'examples/*.tpl'):
    for path in sorted(glob.glob(os.path.join(repo, pattern))):
        with open(path, 'rb') as f:
            add(f.read().decode('latin-1'))
for text in HAND_MADE:
    add(text)

count = 0
for i, text in enumerate(sorted(seeds)):
    body = text.encode('latin-1', 'replace')
    # Spread the option bytes over the seeds so that every option, and
    # every choice of the second byte (-lines, -gnu_errors, -o and the
    # rest), is met; some seeds keep the plain command line.
    choice = bytes([(i * 37) & 0xff if i % 3 else 0, (i * 13) & 0x3f if i % 4 else 0])
    name = hashlib.sha1(choice + body).hexdigest()[:16]
    with open(os.path.join(outdir, name), 'wb') as f:
        f.write(choice + body)
    count += 1
print(f'{count} seeds in {outdir}')

if len(sys.argv) > 3:
    words = set()
    for text in HAND_MADE:
        words.update(w for w in re.findall(r'[A-Za-z_0-9!]+', text) if len(w) > 2 and not w.isdigit())
    words.update(['!!', '!!CLASS', '//', 'LOCAL_CALCULATIONS', 'LOC_CALCULATIONS', 'END_CALCS',
                  'PRELIMINARY_CALCULATIONS_SECTION', 'FUNCTION_DECLARATION', '->'])
    with open(sys.argv[3], 'w') as f:
        for w in sorted(words):
            f.write('"%s"\n' % w)

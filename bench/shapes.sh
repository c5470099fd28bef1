# The generated templates of the benchmarks, sourced by bench/run and
# bench/bare: gen SHAPE BYTES and gen_dll BYTES write a template to
# standard output.

# gen SHAPE BYTES > template: awk cycles through a pool of lines per section,
# numbering the names so that no two declarations are alike.
gen() {
    awk -v shape="$1" -v target="$2" '
    function emit(s) { print s; bytes += length(s) + 1 }
    function data_line(i, k) {
        k = i % 24
        if (k == 0) return "  init_int n" i
        if (k == 1) return "  init_number x" i
        if (k == 2) return "  init_vector v" i "(1,n)"
        if (k == 3) return "  init_ivector iv" i "(1,n" i ")"
        if (k == 4) return "  init_matrix m" i "(1,n,1,n)"
        if (k == 5) return "  init_imatrix im" i "(0,n-1,1,3)"
        if (k == 6) return "  init_3darray a" i "(1,2,1,n,1,3)"
        if (k == 7) return "  init_4darray b" i "(1,2,1,n,1,3,1,4)"
        if (k == 8) return "  init_5darray c" i "(1,2,1,2,1,2,1,2,1,2)"
        if (k == 9) return "  init_adstring s" i
        if (k == 10) return "  init_line_adstring l" i
        if (k == 11) return "  number d" i
        if (k == 12) return "  int k" i
        if (k == 13) return "  vector dv" i "(1,n*2)"
        if (k == 14) return "  ivector div" i "(1,5)"
        if (k == 15) return "  matrix dm" i "(1,n,1,n+1)"
        if (k == 16) return "  imatrix dim" i "(1,2,1,2)"
        if (k == 17) return "  3darray d3" i "(1,2,1,2,1,2)"
        if (k == 18) return "  4darray d4" i "(1,2,1,2,1,2,1,2)"
        if (k == 19) return "  5darray d5" i "(1,2,1,2,1,2,1,2,1,2)"
        if (k == 20) return "  6darray d6" i "(1,2,1,2,1,2,1,2,1,2,1,2)"
        if (k == 21) return "  7darray d7" i "(1,2,1,2,1,2,1,2,1,2,1,2,1,2)"
        if (k == 22) return "  init_6darray e" i "(1,2,1,2,1,2,1,2,1,2,1,2)"
        return "  init_7darray g" i "(1,2,1,2,1,2,1,2,1,2,1,2,1,2)"
    }
    function parameter_line(i, k) {
        k = i % 24
        if (k == 0) return "  init_number a" i
        if (k == 1) return "  init_number p" i "(2)"
        if (k == 2) return "  init_bounded_number b" i "(0,1)"
        if (k == 3) return "  init_bounded_number q" i "(-1.5,1.5,3)"
        if (k == 4) return "  init_vector v" i "(1,n)"
        if (k == 5) return "  init_vector w" i "(1,n,2)"
        if (k == 6) return "  init_bounded_vector bv" i "(1,n,0,1)"
        if (k == 7) return "  init_bounded_vector bw" i "(1,n,0,1,2)"
        if (k == 8) return "  init_matrix m" i "(1,n,1,n)"
        if (k == 9) return "  init_bounded_matrix bm" i "(1,n,1,n,0,1)"
        if (k == 10) return "  init_bounded_dev_vector dev" i "(1,n,-5,5,2)"
        if (k == 11) return "  number t" i
        if (k == 12) return "  vector u" i "(1,n)"
        if (k == 13) return "  matrix um" i "(1,n,1,n)"
        if (k == 14) return "  3darray u3" i "(1,2,1,2,1,2)"
        if (k == 15) return "  4darray u4" i "(1,2,1,2,1,2,1,2)"
        if (k == 16) return "  5darray u5" i "(1,2,1,2,1,2,1,2,1,2)"
        if (k == 17) return "  6darray u6" i "(1,2,1,2,1,2,1,2,1,2,1,2)"
        if (k == 18) return "  7darray u7" i "(1,2,1,2,1,2,1,2,1,2,1,2,1,2)"
        if (k == 19) return "  sdreport_number sd" i
        if (k == 20) return "  sdreport_vector sv" i "(1,n)"
        if (k == 21) return "  sdreport_matrix sm" i "(1,n,1,n)"
        if (k == 22) return "  likeprof_number lp" i
        return "  init_int ip" i
    }
    function code_line(i, k) {
        k = i % 12
        if (k == 0) return "FUNCTION compute_" i
        if (k == 1) return "  dvariable z=0.0;"
        if (k == 2) return "  for (int i=1;i<=n;i++) { z+=square(v(i)-mu" i "); }"
        if (k == 3) return "  // the contribution of block " i
        if (k == 4) return "  f+=0.5*z/sigma;"
        if (k == 5) return "FUNCTION dvariable g_" i "(const dvariable& y, int j)"
        if (k == 6) return "  return y*y+log(1.0+exp(-y*j));"
        if (k == 7) return "  dvar_vector r=obs-pred;"
        if (k == 8) return "  f+=norm2(r)/(2.0*square(tau)) + n*log(tau);"
        if (k == 9) return "  if (active(a)) { cout << \"phase \" << current_phase() << endl; }"
        if (k == 10) return "  pred=elem_prod(sel,exp(log_n));"
        return "  report_value(z);"
    }
    function local_calcs(i) {
        emit(" LOCAL_CALCS")
        emit("    n=10+" i ";")
        emit("    for (int i=1;i<=n;i++) w(i)=i*0.5;")
        emit(" END_CALCS")
        emit("  !! cout << \"read \" << n << endl;")
    }
    BEGIN {
        share = (shape == "mixed") ? target / 3 : target / 2
        emit("DATA_SECTION")
        emit("  init_int n")
        if (shape == "code") {
            emit("  init_vector obs(1,n)")
        } else {
            for (i = 0; bytes < share; i++) {
                emit(data_line(i))
                if (shape == "mixed" && i % 40 == 39) local_calcs(i)
            }
        }
        emit("PARAMETER_SECTION")
        emit("  objective_function_value f")
        if (shape == "code") {
            emit("  init_number mu")
        } else {
            limit = (shape == "mixed") ? 2 * share : target - 200
            for (i = 0; bytes < limit; i++) emit(parameter_line(i))
        }
        emit("PROCEDURE_SECTION")
        emit("  f=0.0;")
        for (i = 1; bytes < target - 200; i++) emit(code_line(i))
        if (shape == "mixed") {
            emit("REPORT_SECTION")
            emit("  report << f << endl;")
            emit("RUNTIME_SECTION")
            emit("  maximum_function_evaluations 100,200")
        }
    }'
}

# The apart shape: dll_ and splus_ members and !!CLASS lines, as many as the
# fixed texts hold, then code up to the size.
gen_dll() {
    awk -v target="$1" '
    function emit(s) { print s; bytes += length(s) + 1 }
    BEGIN {
        emit("DATA_SECTION")
        for (i = 0; i < 40; i++) { emit("  dll_init_int n" i); emit("  dll_init_vector v" i "(1,n" i ")") }
        for (i = 0; i < 200; i++) emit("  !!CLASS ofstream out" i "(\"out" i ".txt\")")
        emit("PARAMETER_SECTION")
        for (i = 0; i < 20; i++) emit("  dll_init_number p" i)
        for (i = 0; i < 200; i++) emit("  !!CLASS dvector work" i "(1,n0)")
        emit("  objective_function_value f")
        emit("PROCEDURE_SECTION")
        for (i = 0; bytes < target - 100; i++) {
            if (i % 40 == 0) emit("FUNCTION step_" i)
            emit("  f+=square(p" (i % 20) "-v0(1+" (i % 5) "));")
        }
    }'
}

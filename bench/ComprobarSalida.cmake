# Run by the test "bench_salida" (cmake -DPROGRAMA=<bench/prueba_salida> -P ...): a benchmark
# program ends non-zero and says so on standard error when a benchmark of it fails its own
# check, and ends with 0 when every benchmark it runs passes.
execute_process(COMMAND ${PROGRAMA} RESULT_VARIABLE resultado ERROR_VARIABLE errores
                OUTPUT_VARIABLE salida)
if(resultado EQUAL 0)
  message(FATAL_ERROR "Un benchmark no cumplió su comprobación y el programa terminó con 0.\n"
                      "${salida}${errores}")
endif()
if(NOT errores MATCHES "1 benchmark\\(s\\) failed their own check")
  message(FATAL_ERROR "El programa terminó con ${resultado} sin nombrar el benchmark que falló:\n"
                      "${salida}${errores}")
endif()
execute_process(COMMAND ${PROGRAMA} --benchmark_filter=BM_Cumple RESULT_VARIABLE resultado
                ERROR_VARIABLE errores OUTPUT_VARIABLE salida)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "Con todos sus benchmarks cumplidos el programa terminó con ${resultado}:\n"
                      "${salida}${errores}")
endif()

# The four builds and their flags. Each list starts from the baseline and switches the next level
# off, so that no flag from the environment can raise a build above its oldest processor.
set(ZORVANE_BUILDS SSE3 SSE41 AVX10 F16C)
set(ZORVANE_FLAGS_SSE3 -msse2 -mno-sse3)
set(ZORVANE_FLAGS_SSE41 -msse4.1 -mno-sse4.2)
set(ZORVANE_FLAGS_AVX10 -mavx -mno-f16c -mno-fma -mno-avx2)
set(ZORVANE_FLAGS_F16C -mavx -mf16c -mno-fma -mno-avx2)

# The oldest processor of each build, as qemu names it. The named models all have SSE3.
set(ZORVANE_OLDEST_SSE3 qemu64,-pni)
set(ZORVANE_OLDEST_SSE41 Penryn)
set(ZORVANE_OLDEST_AVX10 SandyBridge)
set(ZORVANE_OLDEST_F16C IvyBridge)

# Compiles `target` for the instruction set of `build`, which the macro ZORVANE_BUILD then names.
function(zorvane_compile_for target build)
  target_compile_options(${target} PRIVATE -march=x86-64 ${ZORVANE_FLAGS_${build}})
  target_compile_definitions(${target} PRIVATE ZORVANE_BUILD=${build})
endfunction()

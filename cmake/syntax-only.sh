#!/bin/sh
# Compiler launcher of the benchmark sources in the test build: it checks each source as the compiler would compile
# it, with the same flags, but generates no code, and leaves an empty object for the build to find. Those objects
# are never linked there (the optimised build that runs the benchmarks compiles them for real), and generating code
# for them with the sanitizers cost twice the check.
set -e
object=
previous=
for arg in "$@"; do
  if [ "$previous" = "-o" ]; then object=$arg; fi
  previous=$arg
done
"$@" -fsyntax-only
if [ -n "$object" ]; then
  : >"$object"
fi

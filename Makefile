# Quick start: `make demo` and `make test` each set the machine up first;
# `make platform` serves the local platform for trying vrn by hand.
BUILD ?= build
# The build prints what it builds, not the directories it enters.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup build demo platform test test-sanitize package bench clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

demo: build
	@bash scripts/demo.sh $(BUILD)

# The local platform with the demo data until Ctrl+C, and the lines that
# point a shell's vrn at it. PORT=N picks its port (default 8443; 0: any).
# exec: no shell stays between make and the script to die of the Ctrl+C.
platform: build
	@PORT=$(PORT) exec bash scripts/platform.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DVRN_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

# The Debian package (CPack), then the install tests again with that package:
# its control fields and files, and lintian. One line per check; the whole
# output of a step that fails.
package: build
	@bash scripts/package.sh $(BUILD) $(JOBS)

# Benchmarks, each figure side by side with its anchors, as one table (see
# bench/run.js). Never part of `test` or CI: timings belong here only.
bench: build
	@bash bench/setup.sh
	@cmake --build $(BUILD) -j $(JOBS) --target bench_programs
	@node bench/run.js --build $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan

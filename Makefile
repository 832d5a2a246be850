# The front door. Each target installs what it is missing, builds, and runs; see README.md.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
REFERENCE ?=

.PHONY: all demo linux test windows test-windows sanitize soak asan tsan lint format conformance fuzz package bench clean deps-linux deps-windows

all: linux

deps-linux:
	@scripts/install-deps linux
	@scripts/thirdparty gsoap

deps-windows: deps-linux
	@scripts/install-deps windows
	@scripts/thirdparty mingw32

linux: deps-linux
	@cmake --preset linux >/dev/null
	@cmake --build --preset linux -j $(JOBS)

test: linux
	@ctest --preset linux

# The simulated camera, or CAMERA=host:port CAMERA_USER=name, through the stand-in host for a few seconds.
demo: linux
	@scripts/demo $(if $(CAMERA),"$(CAMERA)" "$(CAMERA_USER)")

windows: deps-windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)
	@scripts/check-exports build/windows/Protocol/ONVIF.dll

test-windows: windows linux
	@scripts/install-deps wine
	@ctest --test-dir build/windows --output-on-failure -j 4
	@scripts/windows-smoke
	@scripts/windows-256
	@scripts/windows-dialogs

ASAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp

asan: deps-linux
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@$(ASAN_ENV) ctest --preset asan

tsan: deps-linux
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@$(TSAN_ENV) ctest --preset tsan

# The threaded host (tests/host_threads) on a preset's build for a number of seconds, with a new seed that it
# prints; HOST_THREADS_WITHOUT may name groups of calls to leave out. Its long runs look for no leaks:
# LeakSanitizer's tracer now and then dies at a program's exit, which would cost a whole run (the suite's
# short runs of it, which run again after such an exit, look for them).
HOST_THREADS_WITHOUT ?=
threaded_host = $(if $(filter asan,$(1)),$(subst detect_leaks=1,detect_leaks=0,$(ASAN_ENV)),$(if $(filter tsan,$(1)),$(TSAN_ENV))) \
	build/$(1)/tests/threaded_host --seconds $(2) $(if $(HOST_THREADS_WITHOUT),--without $(HOST_THREADS_WITHOUT))

# The Linux tests under both sanitizers, then a minute of the threaded host under each.
sanitize: asan tsan
	@$(call threaded_host,asan,60)
	@$(call threaded_host,tsan,60)

# The threaded host for SECONDS (default 600) on PRESET's build: linux (default), asan or tsan.
SECONDS ?= 600
PRESET ?= linux
soak: deps-linux
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target threaded_host
	@$(call threaded_host,$(PRESET),$(SECONDS))

# The zip for a host's installer: the stripped DLL, its texts, sample INI files, headers and licences.
package: windows
	@scripts/package

lint: linux
	@scripts/lint

format:
	@scripts/lint --fix

conformance: linux
	@test -n "$(REFERENCE)" || { echo "usage: make conformance REFERENCE=folder-with-bin/validate-soap"; exit 2; }
	@scripts/conformance "$(REFERENCE)"

# The optimised library against its limits beside a peer client library; the table, and build/bench.json.
bench: deps-linux
	@scripts/install-deps bench
	@scripts/bench

# libFuzzer over what cameras and clients send, each target for FUZZ_SECONDS; its corpus stays in build/fuzz.
FUZZ_SECONDS ?= 600
fuzz: deps-linux
	@scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build

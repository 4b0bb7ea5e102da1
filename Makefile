SHELL := /bin/bash
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/MiltenaPrint

.PHONY: deps build run test test-asan fuzz bench install clean

deps:
	@tools/deps.sh

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: start ミルテナプリント from a desktop session, or run 'xvfb-run make run'."; \
	  exit 1; \
	fi
	$(BUILD_DIR)/app/miltena-print

test: deps build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMILTENA_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

FUZZ_SECONDS ?= 30
# Each libFuzzer target for FUZZ_SECONDS, from the seed corpus in fuzz/corpus/.
fuzz: deps
	CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	@for target in $$(find build-fuzz -maxdepth 1 -type f -executable -name 'fuzz_*' | sort); do \
	  name=$$(basename $$target); seeds=fuzz/corpus/$${name#fuzz_}; work=build-fuzz/corpus-$${name#fuzz_}; \
	  mkdir -p $$work; echo "== $$name"; \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  $$target -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -print_final_stats=1 $$work $$seeds 2>&1 \
	    | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' || exit 1; \
	  test $${PIPESTATUS[0]} -eq 0 || exit 1; \
	done

BENCH_REPETITIONS ?= 25
# The program measured from outside under its own Xvfb, then the in-process benchmarks.
bench: deps
	@tools/deps.sh bench
	$(MAKE) build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target miltena-bench miltena-xbench
	$(BUILD_DIR)/bench/outside/miltena-xbench $(BENCH_REPETITIONS)
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/miltena-bench

install: deps build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR)

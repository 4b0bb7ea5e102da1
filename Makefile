SHELL := /bin/bash
BUILD_DIR ?= build
PACKAGE_DIR ?= build-package
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/MiltenaPrint

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The project's own checks treat warnings as errors; a plain build does not.
CHECKED = -DMILTENA_TESTS=ON -DMILTENA_WERROR=ON

.PHONY: deps build run test test-asan fuzz bench pictures install uninstall package clean

# Everything a developer needs, for every target below.
deps:
	@tools/deps.sh run test bench fuzz package

# The program alone, with what building and running it need.
build:
	@tools/deps.sh run
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target miltena-print miltena-label

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: start ミルテナプリント from a desktop session, or run 'xvfb-run make run'."; \
	  exit 1; \
	fi
	$(BUILD_DIR)/app/miltena-print

test:
	@tools/deps.sh run test bench
	$(CONFIGURE) $(CHECKED)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	@tools/deps.sh run test
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMILTENA_SANITIZE=ON $(CHECKED)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

FUZZ_SECONDS ?= 30
# Each libFuzzer target for FUZZ_SECONDS, from the seed corpus in fuzz/corpus/.
fuzz:
	@tools/deps.sh run fuzz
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
bench:
	@tools/deps.sh run test bench
	$(CONFIGURE) $(CHECKED)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target miltena-bench miltena-xbench
	$(BUILD_DIR)/bench/outside/miltena-xbench $(BENCH_REPETITIONS)
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/miltena-bench

# Redraws the README's pictures in docs/. The printouts are drawn from their PDFs, which the
# program writes only while no printer is installed, so the print system is kept out of it.
pictures:
	@tools/deps.sh run test
	$(CONFIGURE) $(CHECKED)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target miltena-pictures
	QT_QPA_PLATFORM=offscreen CUPS_SERVER=/nonexistent/cups.sock $(BUILD_DIR)/tools/pictures/miltena-pictures docs

# A portable program folder under PREFIX (DESTDIR is honoured) and a menu entry of your own.
install:
	@tools/deps.sh run
	$(CONFIGURE) -DMILTENA_PORTABLE=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target miltena-print miltena-label
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes what the last install wrote; the sheets, history and PDFs stay.
uninstall:
	cmake --build $(BUILD_DIR) --target uninstall

# The Debian package, miltena-print_<version>_<arch>.deb in $(PACKAGE_DIR), hardened as Debian
# builds its own: the flags of dpkg-buildflags with every hardening feature. CMake reads no
# CPPFLAGS, so the preprocessor's (-D_FORTIFY_SOURCE=2) go with the compiler's, and the
# print-queue module is linked with the programs' flags.
package:
	@tools/deps.sh run package
	flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$$1"; }; \
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DMILTENA_PORTABLE=OFF -DMILTENA_TESTS=OFF -DMILTENA_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="$$(flags CXXFLAGS) $$(flags CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(flags LDFLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$$(flags LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$(flags LDFLAGS)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB
	@ls -l $(PACKAGE_DIR)/*.deb

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR)

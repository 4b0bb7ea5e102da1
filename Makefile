BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/MiltenaPrint

.PHONY: deps build run test install clean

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

install: deps build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR)

# Thin wrapper around CMake. `make run` and `make test` are all the set-up a fresh machine needs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT640_WERROR=ON

.PHONY: all deps configure build test run clean test-sanitize fuzz bench package

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The panel keeps its three settings files in its working directory: a simulated session
# gets one of its own.
run: build
	mkdir -p $(BUILD)/run && cd $(BUILD)/run && ../zt640 --simulate

# The whole suite built with the address and undefined-behaviour sanitizers.
test-sanitize: deps
	bash scripts/test-sanitize

# Each fuzz target for SECONDS seconds (clang's libFuzzer).
SECONDS ?= 60
fuzz: deps
	bash tests/fuzz/run $(SECONDS)

# Speed and memory figures against their budget.
bench: build
	bash bench/run $(BUILD)

# The Debian package, zt640_<version>_<arch>.deb in $(BUILD) (layout in cmake/install.cmake).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)

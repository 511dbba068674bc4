# The two commands of the README: `make run` plays, `make test` tests.
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 1000000
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Arguments of `make run`; without any the game opens the main menu (scene 0).
ARGS ?=

.PHONY: run test build deps sanitize bench fuzz format clean

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DUNIPEDE_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Without a display (and without ARGS) there is no window to open: say so and play the demo headless.
run: build
	@if [ -z "$(ARGS)" ] && [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); playing the demo headless"; \
		./$(BUILD)/unipede --demo --headless; \
	else \
		./$(BUILD)/unipede $(ARGS); \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DUNIPEDE_WERROR=ON -DUNIPEDE_SANITIZE=ON -DUNIPEDE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/FrameBench

# The fuzz targets of Tests/Fuzz, built with clang and libFuzzer under ASan and UBSan, each run
# for FUZZ_RUNS inputs (`make fuzz FUZZ_RUNS=10000` for a short look).
fuzz:
	./scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DUNIPEDE_FUZZ=ON -DUNIPEDE_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./scripts/fuzz $(FUZZ_BUILD) $(FUZZ_RUNS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)

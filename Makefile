# The two commands of the README: `make run` plays, `make test` tests.
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 1000000
# Set to fuzz for a time instead: `make fuzz FUZZ_SECONDS=600`.
FUZZ_SECONDS ?=
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Arguments of `make run`; without any the game opens the main menu (scene 0).
ARGS ?=

.PHONY: web web-build web-test web-bench web-icons run test build deps sanitize sanitize-build soak bench fuzz format clean replay-hashes

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	@echo "Configuring $(BUILD)/"
	@cmake --log-level=WARNING -S . -B $(BUILD) -DUNIPEDE_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the game, a line a stage: the compiler's lines go to $(BUILD)/run-build.log. Without a
# display (and without ARGS) there is no window to open: say so and play the demo headless.
run: deps $(BUILD)/CMakeCache.txt
	@echo "Building the game (log: $(BUILD)/run-build.log)"
	@cmake --build $(BUILD) -j $(JOBS) --target unipede > $(BUILD)/run-build.log 2>&1 || \
		{ grep -v -e "Entering directory" -e "Leaving directory" $(BUILD)/run-build.log | tail -n 40; \
		  echo "The build failed; the whole log is $(BUILD)/run-build.log" >&2; exit 1; }
	@if [ -z "$(ARGS)" ] && [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); playing the demo headless"; \
		./$(BUILD)/unipede --demo --headless; \
	else \
		echo "Starting ./$(BUILD)/unipede $(ARGS)"; \
		./$(BUILD)/unipede $(ARGS); \
	fi

# A failed test's output again at the end, alone, where a log's tail shows it.
RERUN_FAILED = { ctest --rerun-failed --output-on-failure; exit 1; }

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) || $(RERUN_FAILED)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer: the unit tests and the
# replays; the store's kill test, a thousand child processes killed mid-write, runs in `make test`.
SAN_EXCLUDE ?= SqlitePreferenceStoreKillTest
# Linked at a fixed address: a position-independent test binary of the sanitizers has millions of
# relocations, about 0.12 s of start-up for each of the thousand test processes.
sanitize-build: deps
	cmake -S . -B $(SAN_BUILD) -DUNIPEDE_WERROR=ON -DUNIPEDE_SANITIZE=ON -DUNIPEDE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_EXE_LINKER_FLAGS=-no-pie
	cmake --build $(SAN_BUILD) -j $(JOBS)

sanitize: sanitize-build
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '$(SAN_EXCLUDE)' || $(RERUN_FAILED)

# Random touches and keys in every scene for SOAK_HOURS simulated hours, under the sanitizers.
SOAK_HOURS ?= 24
soak: sanitize-build
	UNIPEDE_SOAK_HOURS=$(SOAK_HOURS) ./$(SAN_BUILD)/unipede_tests --gtest_filter='Soak.*'

# Every benchmark, then one table of the figures against their targets (exit 1 on a missed one).
bench: build
	./scripts/install-deps --bench
	./scripts/bench-table $(BUILD)

# Records each replay's hash anew, after a level or its replay changed on purpose.
replay-hashes: build
	UNIPEDE_RENEW_REPLAY_HASHES=1 ./$(BUILD)/unipede_tests --gtest_filter='Content/ReplayDeterminism.*'

# The fuzz targets of Tests/Fuzz, built with clang and libFuzzer under ASan and UBSan, run side by
# side for FUZZ_RUNS inputs each (`make fuzz FUZZ_RUNS=10000` for a short look) or FUZZ_SECONDS.
fuzz:
	./scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DUNIPEDE_FUZZ=ON -DUNIPEDE_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/fuzz $(FUZZ_BUILD) $(FUZZ_RUNS)

# The game in a browser: the web libraries built once into a cache outside the clone, the game
# built to WebAssembly in $(WEB_BUILD)/ and served on WEB_HOST:WEB_PORT (WEB_HOST=0.0.0.0 for a
# phone on the same network). Both settings reach the server through its environment only.
WEB_BUILD ?= build-web
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8000
export WEB_HOST WEB_PORT
export EMSDK_PYTHON ?= /usr/bin/python3
# emcc's JavaScript tools need Debian's node modules (node-acorn) where another node is first.
export NODE_PATH ?= /usr/share/nodejs
# Libraries found under another cache folder (new package versions) are looked for anew.
web-build:
	@prefix="$$(./scripts/build-web-deps)" && \
		{ grep -qxF "UNIPEDE_WEB_PREFIX:UNINITIALIZED=$$prefix" $(WEB_BUILD)/CMakeCache.txt 2>/dev/null || \
		  rm -f $(WEB_BUILD)/CMakeCache.txt; } && \
		emcmake cmake --log-level=WARNING -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DUNIPEDE_WERROR=ON \
			-DUNIPEDE_WEB_PREFIX="$$prefix" > /dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS) --target unipede

web: web-build
	./scripts/serve-web $(WEB_BUILD)

# The game in headless Chromium at a phone's size, driven over its DevTools protocol; level 1's
# replay is checked against the native build's. WEB_SHOTS=docs/images writes the README's pictures.
WEB_SHOTS ?=
web-test: build web-build
	node --experimental-websocket --disable-warning=ExperimentalWarning Tests/Web/run.mjs $(WEB_BUILD) $(BUILD) \
		$(if $(WEB_SHOTS),--shots $(WEB_SHOTS))

# The web build's measures (download size, first menu frame, a level's frame, memory) as rows.
web-bench: web-build
	node --experimental-websocket --disable-warning=ExperimentalWarning Tests/Web/measure.mjs $(WEB_BUILD)

# The page's icons, the player's ball drawn by the game itself (committed under web/).
web-icons: build
	./$(BUILD)/unipede --scene web-icons/Icon.json --screen 512x512 --frames 1 --screenshot web/icon-512.png
	./$(BUILD)/unipede --scene web-icons/Icon.json --screen 192x192 --frames 1 --screenshot web/icon-192.png

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)

# The two commands of the README: `make run` plays, `make test` tests.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The main menu (scene 0) is not built yet: `make run` opens level 1.
ARGS ?= --scene 1

.PHONY: run test build deps sanitize sanitize-build soak bench format clean replay-hashes

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DUNIPEDE_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/unipede $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-build: deps
	cmake -S . -B $(SAN_BUILD) -DUNIPEDE_WERROR=ON -DUNIPEDE_SANITIZE=ON -DUNIPEDE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS)

sanitize: sanitize-build
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Random touches and keys in every scene for SOAK_HOURS simulated hours, under the sanitizers.
SOAK_HOURS ?= 24
soak: sanitize-build
	UNIPEDE_SOAK_HOURS=$(SOAK_HOURS) ./$(SAN_BUILD)/unipede_tests --gtest_filter='Soak.*'

# Every benchmark, then one table of the figures against their targets (exit 1 on a missed one).
bench: build
	./scripts/bench-table $(BUILD)

# Records each replay's hash anew, after a level or its replay changed on purpose.
replay-hashes: build
	UNIPEDE_RENEW_REPLAY_HASHES=1 ./$(BUILD)/unipede_tests --gtest_filter='Content/ReplayDeterminism.*'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

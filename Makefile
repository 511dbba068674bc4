# The two commands of the README: `make run` plays, `make test` tests.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The main menu (scene 0) is not built yet: `make run` opens level 1.
ARGS ?= --scene 1

.PHONY: run test build deps sanitize bench format clean

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	@echo "Configuring $(BUILD)/"
	@cmake --log-level=WARNING -S . -B $(BUILD) -DUNIPEDE_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the game, a line a stage: the compiler's lines go to $(BUILD)/run-build.log.
run: deps $(BUILD)/CMakeCache.txt
	@echo "Building the game (log: $(BUILD)/run-build.log)"
	@cmake --build $(BUILD) -j $(JOBS) --target unipede > $(BUILD)/run-build.log 2>&1 || \
		{ grep -v -e "Entering directory" -e "Leaving directory" $(BUILD)/run-build.log | tail -n 40; \
		  echo "The build failed; the whole log is $(BUILD)/run-build.log" >&2; exit 1; }
	@echo "Starting ./$(BUILD)/unipede $(ARGS)"
	@./$(BUILD)/unipede $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DUNIPEDE_WERROR=ON -DUNIPEDE_SANITIZE=ON -DUNIPEDE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/FrameBench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# Two commands do everything: `make run` and `make test`.
BUILD ?= build
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: run test build setup clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/demo/planetenschleifen $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan

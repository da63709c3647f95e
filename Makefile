# Convenience targets; CMake does the real work.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
CLUB ?= $(BUILD)/club
SAMPLE_CLUB := examples/club
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test sanitize clean

all: build

build:
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The first run starts on a copy of the sample club; later runs keep the
# club as it was left, and the sample in examples/ is never written to.
run: build
	mkdir -p $(CLUB)
	@if ! ls $(CLUB) | grep -qix 'pawnloft.dat'; then \
	  echo "Copying the sample club into $(CLUB)/"; \
	  for file in $(SAMPLE_CLUB)/*; do \
	    [ -e "$(CLUB)/$${file##*/}" ] || cp "$$file" $(CLUB)/ || exit 1; \
	  done; \
	fi
	./$(BUILD)/pawnloft $(CLUB)/

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=$(SANITIZE_BUILD) CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DPAWNLOFT_SANITIZE=ON"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)

# For those who have make: the same as ./run, ./test and ./deb.
#   make run ARGS=Marsgeozentrisch
ARGS ?=

.PHONY: run test deb clean

run:
	@./run $(ARGS)

test:
	@./test

deb:
	@./deb

clean:
	rm -rf build build-asan

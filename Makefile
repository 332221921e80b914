# For those who have make: the same as ./run, ./test, ./deb and ./web.
#   make run ARGS=Marsgeozentrisch
ARGS ?=

.PHONY: run test deb web clean

run:
	@./run $(ARGS)

test:
	@./test

deb:
	@./deb

web:
	@./web

clean:
	rm -rf build build-asan build-web

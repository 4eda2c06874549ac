# The two commands of the README.
#   make play   build the game alone in Release and start it (a window, or a headless run without a display)
#   make test   build everything, tests and benchmarks, with AddressSanitizer + UBSan and run every test
#   make tsan   the tests of the rewarded ads' threads under ThreadSanitizer
.PHONY: play test tsan bench deps clean

deps:
	@scripts/install-deps

play: deps
	cmake --preset release
	cmake --build --preset release --target varnholt
	scripts/play

test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan --target varnholt_tests
	ctest --preset tsan -R 'RewardedAds|AdEventsOutOfTurn|FakeAdNetwork|WorkerThreadAdNetwork'

bench: deps
	cmake --preset release
	cmake --build --preset release --target varnholt_bench
	build/release/bench/varnholt_bench

clean:
	rm -rf build

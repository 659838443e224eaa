# The two entry points of the README, plus the sanitizer build.
#   make run         set up, build, and open the window on the example job (with a
#                    display; without one, run it with catalix-run)
#   make test        set up, build and run every test
#   make check-asan  the whole suite under AddressSanitizer and UBSan
#   make check-tsan  the whole suite under ThreadSanitizer
#   make install     build and install under PREFIX (default /usr/local), below DESTDIR if set
#   make package     build the Debian package build/catalix_VERSION_ARCH.deb (its maker from
#                    DEBFULLNAME and DEBEMAIL)

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all setup build run test check-asan check-tsan install package clean

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-example

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCATALIX_SANITIZE=ON

# Left out of the AddressSanitizer run: the read-ahead's widening by the time
# its calls wait. Its fake file system serialises every call under one lock;
# slowed down by the sanitizer, the workers spend nearly all their time
# blocked on that lock (98% measured), which the read-ahead rightly takes for
# a file system that waits. Its memory paths run in every other read-ahead test.
ASAN_LEFT_OUT := ^ReadAheadFileSystemTest\.FilesWhoseCallsWaitWidenTheReadAheadAndLeaveTheListAsItIs$$

check-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -E '$(ASAN_LEFT_OUT)'

$(TSAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATALIX_TSAN=ON

# glibc's tzset reads the zone under a lock of its own that ThreadSanitizer
# does not see (scripts/tsan.supp). Left out of the run, each for a reason
# outside our code (README):
# - the window's tests (label "window"): the system's Qt is not built for
#   ThreadSanitizer, which then reports Qt's own locks;
# - what makes thumbnails (the thumbnail tests that make one, the
#   read-ahead's picture lines, the example jobs with their gallery, and the
#   install, client and browser checks that run it): libvips decodes on
#   worker threads of its own, handing them the picture, its buffers and our
#   stream under glib's futex locks and atomic counts, which ThreadSanitizer
#   cannot see in these uninstrumented libraries: every thumbnail reports
#   races all over libvips, glib, libjpeg, libpng, libtiff and zlib;
# - the read-ahead's widening by the time its calls wait: under
#   ThreadSanitizer the workers block on locks ten times as often, which the
#   read-ahead takes for calls that wait;
# - package_test: in an instrumented build libtsan stands in for libc, so
#   the modules link no libc and lintian rejects the package.
TSAN_LEFT_OUT := ^(ThumbnailTest\.(FitsTheSquareTheRightWayUp|WritesThroughTheFileSystem|TheCallersReadCheckStopsTheReads)|ReadAheadFileSystemTest\.(AudioAndPictureLinesTakeTheFactsParsedOnTheWorkers|FilesWhoseCallsWaitWidenTheReadAheadAndLeaveTheListAsItIs)|CatalixRunExamplesTest\.(TheFiveJobsGiveTheirLists|ListsDeclareTheCharsetTheyAreWrittenIn)|install_test|clients_test|browser_test|package_test)$$

check-tsan: setup $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/scripts/tsan.supp" \
	  ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -LE window -E '$(TSAN_LEFT_OUT)'

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)

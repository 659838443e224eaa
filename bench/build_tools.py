"""Builds the benchmark programs outside the product: in build-tools/, with
CATALIX_BENCH (and CATALIX_TOOLS) on and no tests, as scripts/screenshots does."""
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(ROOT, "build-tools")


def build(*targets):
    """Configures build-tools/ and builds `targets` there; returns its folder."""
    subprocess.check_call(["cmake", "-S", ROOT, "-B", TOOLS, "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCATALIX_TESTS=OFF",
                           "-DCATALIX_TOOLS=ON", "-DCATALIX_BENCH=ON"],
                          stdout=subprocess.DEVNULL)
    subprocess.check_call(["cmake", "--build", TOOLS, "--target", *targets],
                          stdout=subprocess.DEVNULL)
    return TOOLS

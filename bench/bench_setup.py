"""What the benchmark scripts share: the trees, their floor and jobs, and the
benchmark programs, which are built outside the product.

The trees, `limit.c`, `plimit.c`, `cold`, `wide.cxl` and `mp3.cxl` are those of bench/ (made by
bench/mktree into bench/data/trees); CATALIX_SHARED_BENCH names a folder that
holds another set of them (mktree.py, limit.c, plimit.c, cold, wide.cxl, mp3.cxl), so that
figures can be set beside those taken on that set (its trees go to
bench/data/shared)."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TOOLS = os.path.join(ROOT, "build-tools")
SHARED = os.environ.get("CATALIX_SHARED_BENCH")
SOURCE = SHARED or HERE
MKTREE = os.path.join(SOURCE, "mktree.py" if SHARED else "mktree")
LIMIT_C = os.path.join(SOURCE, "limit.c")
PLIMIT_C = os.path.join(SOURCE, "plimit.c")
COLD = os.path.join(SOURCE, "cold")
WIDE_CXL = os.path.join(SOURCE, "wide.cxl")
MP3_CXL = os.path.join(SOURCE, "mp3.cxl")
DATA = os.path.join(HERE, "data")
TREES = os.path.join(DATA, "shared" if SHARED else "trees")


MADE_BY = "mktree.py" if SHARED else "bench/mktree"


def made_by(manifest):
    """The maker a manifest names: "made-by=NAME" (bench/mktree) or
    "made-by: NAME" (the shared mktree.py)."""
    with open(manifest, encoding="ascii") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").replace(": ", "=", 1).partition("=")
            if sep and key == "made-by":
                return value
    return None


def make_trees(outdir, kinds):
    """Makes the trees of `kinds` ("wide,deep") in `outdir` where one is missing."""
    missing = []
    for kind in kinds.split(","):
        manifest = os.path.join(outdir, kind + ".manifest")
        if not os.path.isfile(manifest):
            missing.append(kind)
        elif made_by(manifest) != MADE_BY:
            sys.exit("%s was made by %s, not %s: remove the tree and its manifest"
                     % (manifest, made_by(manifest), MADE_BY))
    if missing:
        subprocess.run([sys.executable, MKTREE, outdir, "--only", ",".join(missing)], check=True)


def build(*targets):
    """Configures build-tools/ (the bench programs and tools on, no tests) and
    builds `targets` there, as scripts/screenshots does; JOBS bounds the jobs."""
    subprocess.check_call(["cmake", "-S", ROOT, "-B", TOOLS, "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCATALIX_TESTS=OFF",
                           "-DCATALIX_TOOLS=ON", "-DCATALIX_BENCH=ON"],
                          stdout=subprocess.DEVNULL)
    jobs = ["-j", os.environ["JOBS"]] if os.environ.get("JOBS") else []
    subprocess.check_call(["cmake", "--build", TOOLS, *jobs, "--target", *targets],
                          stdout=subprocess.DEVNULL)

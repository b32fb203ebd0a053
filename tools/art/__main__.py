"""python3 -m tools.art [--out DIR] [--list]   (or python3 tools/art/__main__.py ...)"""

import os
import sys

if not __package__:
    # Run as a script: make the repository root importable so the package's own imports work.
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    from tools.art.build import main
else:
    from .build import main

sys.exit(main(sys.argv[1:]))

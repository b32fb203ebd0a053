"""The project's own asset generators and checks; a package so `python3 -m tools.art` finds this
checkout's tools before anything else named tools."""

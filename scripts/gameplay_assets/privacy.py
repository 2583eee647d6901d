"""The privacy page that ships with the game (privacy/index.html), opened from the menu's READ
POLICY when no privacy address is set: what the game keeps and where, in plain words."""
from .format import output_path

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Junction Express - Privacy</title>
<style>
body { font-family: sans-serif; max-width: 42em; margin: 2em auto; padding: 0 1em; line-height: 1.5;
       color: #202020; background: #F4F4F0; }
h1 { color: #1E3A8A; }
</style>
</head>
<body>
<h1>Junction Express: privacy</h1>
<p>Junction Express is a single-player game. Everything it keeps stays on this computer, in its data
folder (<code>~/.local/share/junction-express</code> unless <code>XDG_DATA_HOME</code> says otherwise):</p>
<ul>
<li>your progress: unlocked levels and trains, coins, experience, best times, settings and key bindings;</li>
<li>a log of the game's own messages (<code>junction.log</code>);</li>
<li>a journal of game events such as a level started or completed (<code>analytics.jsonl</code>);</li>
<li>replays you chose to keep.</li>
</ul>
<p>As shipped, the game sends nothing anywhere: no address for advertising, analytics, remote settings,
promotions or store pages is set. If you or your distribution set one, the game contacts only that
address, for that feature.</p>
<p>Your answer to the consent question on the first start is kept with your progress and can be
changed by deleting the data folder. Deleting the data folder removes everything the game has kept.</p>
</body>
</html>
"""


def write_privacy():
    with open(output_path("privacy/index.html"), "w") as f:
        f.write(PAGE)

#pragma once

// A scoreboard page with every slot the window fills, laid out like a real one.
inline const char* kScoreboardPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body{margin:0;background:#0b1d3a;color:#fff;font-family:sans-serif;overflow:hidden}
#bar{position:absolute;left:4%;top:30%;width:92%;height:40%;background:#13315c;border-radius:1vh}
.name{position:absolute;top:10%;width:30%;font-size:7vh;text-align:center}
#text_team_home{left:2%} #text_team_guest{right:2%}
#text_team_home_score,#text_team_guest_score{position:absolute;top:5%;font-size:14vh;color:#ffd200}
#text_team_home_score{left:37%} #text_team_guest_score{left:55%}
#text_chronometer{position:absolute;left:40%;top:72%;width:20%;text-align:center;font-size:8vh;color:#7fff7f}
#text_injury_time{position:absolute;left:60%;top:74%;font-size:6vh;color:#ff7f7f}
#text_extra_1,#text_extra_2{position:absolute;left:4%;font-size:5vh}
#text_extra_1{top:8%} #text_extra_2{top:16%}
.ev{position:absolute;top:72%;font-size:3vh;width:30%} #text_team_home_event{left:4%} #text_team_guest_event{right:4%}
.logo{position:absolute;top:32%;width:6%} .logo img{width:100%}
#container_logo_home{left:6%} #container_logo_guest{right:6%}
.card{position:absolute;top:62%} .card img{height:3vh}
#container_card_home{left:30%} #container_card_guest{right:30%}
</style></head><body>
<div id="bar">
<div class="name" name="text_team_home" id="text_team_home"></div>
<div class="name" name="text_team_guest" id="text_team_guest"></div>
<div name="text_team_home_score" id="text_team_home_score"></div>
<div name="text_team_guest_score" id="text_team_guest_score"></div>
</div>
<div name="text_chronometer" id="text_chronometer"></div>
<div name="text_injury_time" id="text_injury_time"></div>
<div name="text_extra_1" id="text_extra_1"></div>
<div name="text_extra_2" id="text_extra_2"></div>
<div class="ev" name="text_team_home_event" id="text_team_home_event"></div>
<div class="ev" name="text_team_guest_event" id="text_team_guest_event"></div>
<div class="logo" name="container_logo_home" id="container_logo_home"></div>
<div class="logo" name="container_logo_guest" id="container_logo_guest"></div>
<div name="container_logo_home_ghost" id="container_logo_home_ghost"></div>
<div name="container_card_home" class="card" id="container_card_home"></div>
<div name="container_card_guest" class="card" id="container_card_guest"></div>
</body></html>)";

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA" sourcelanguage="en">
<context>
    <name>Art</name>
    <message>
        <source>Pick Provinces</source>
        <translation>Situer les provinces</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Tout trouver</translation>
    </message>
    <message>
        <source>Pick Names</source>
        <translation>Nommer les provinces</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Palmarès</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Erase Pick Provinces</source>
        <translation>Effacer Situer</translation>
    </message>
    <message>
        <source>Erase Pick Names</source>
        <translation>Effacer Nommer</translation>
    </message>
    <message>
        <source>Erase Find All</source>
        <translation>Effacer Tout trouver</translation>
    </message>
    <message>
        <source>Choose a game and find your way across Canada</source>
        <translation>Choisis un jeu et pars à la découverte du Canada</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>S’exercer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progrès</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Alberta</source>
        <translation>Alberta</translation>
    </message>
    <message>
        <source>British Columbia</source>
        <translation>Colombie-Britannique</translation>
    </message>
    <message>
        <source>Manitoba</source>
        <translation>Manitoba</translation>
    </message>
    <message>
        <source>New Brunswick</source>
        <translation>Nouveau-Brunswick</translation>
    </message>
    <message>
        <source>Newfoundland</source>
        <translation>Terre-Neuve-et-Labrador</translation>
    </message>
    <message>
        <source>Northwest Territories</source>
        <translation>Territoires du Nord-Ouest</translation>
    </message>
    <message>
        <source>Nova Scotia</source>
        <translation>Nouvelle-Écosse</translation>
    </message>
    <message>
        <source>Nunavut</source>
        <translation>Nunavut</translation>
    </message>
    <message>
        <source>Ontario</source>
        <translation>Ontario</translation>
    </message>
    <message>
        <source>Prince Edward Island</source>
        <translation>Île-du-Prince-Édouard</translation>
    </message>
    <message>
        <source>Québec</source>
        <translation>Québec</translation>
    </message>
    <message>
        <source>Saskatchewan</source>
        <translation>Saskatchewan</translation>
    </message>
    <message>
        <source>Yukon</source>
        <translation>Yukon</translation>
    </message>
    <message>
        <source>Edmonton</source>
        <translation>Edmonton</translation>
    </message>
    <message>
        <source>Victoria</source>
        <translation>Victoria</translation>
    </message>
    <message>
        <source>Winnepeg</source>
        <translation>Winnipeg</translation>
    </message>
    <message>
        <source>Fredericton</source>
        <translation>Fredericton</translation>
    </message>
    <message>
        <source>St. John&apos;s</source>
        <translation>St. John&apos;s</translation>
    </message>
    <message>
        <source>Yellowknife</source>
        <translation>Yellowknife</translation>
    </message>
    <message>
        <source>Halifax</source>
        <translation>Halifax</translation>
    </message>
    <message>
        <source>Iqualuit</source>
        <translation>Iqaluit</translation>
    </message>
    <message>
        <source>Toronto</source>
        <translation>Toronto</translation>
    </message>
    <message>
        <source>Charlottetown</source>
        <translation>Charlottetown</translation>
    </message>
    <message>
        <source>Québec City</source>
        <translation>Québec</translation>
    </message>
    <message>
        <source>Regina</source>
        <translation>Regina</translation>
    </message>
    <message>
        <source>Whitehorse</source>
        <translation>Whitehorse</translation>
    </message>
</context>
<context>
    <name>ErrorPath</name>
    <message>
        <source>Run-time error &apos;%1&apos;:

%2</source>
        <translation>Erreur d’exécution «&#xa0;%1&#xa0;»&#xa0;:

%2</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Done!!</source>
        <translation>Terminé!!</translation>
    </message>
    <message>
        <source>Maplore:    Press F1 for help</source>
        <translation>Maplore&#xa0;:    F1 pour l’aide</translation>
    </message>
    <message>
        <source>right</source>
        <translation>bonne réponse</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>mauvaise réponse</translation>
    </message>
    <message>
        <source>map</source>
        <translation>carte</translation>
    </message>
    <message>
        <source>map with province names</source>
        <translation>carte avec les noms des provinces</translation>
    </message>
    <message>
        <source>name to find</source>
        <translation>nom à trouver</translation>
    </message>
    <message>
        <source>clock</source>
        <translation>chronomètre</translation>
    </message>
    <message>
        <source>province on the map</source>
        <translation>province sur la carte</translation>
    </message>
    <message>
        <source>capital city</source>
        <translation>capitale</translation>
    </message>
    <message>
        <source>Right answer</source>
        <translation>Bonne réponse</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Your Score</source>
        <translation>Ton pointage</translation>
    </message>
    <message>
        <source>Finished!</source>
        <translation>Terminé!</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Form2b</name>
    <message>
        <source>Good score!</source>
        <translation>Bon pointage!</translation>
    </message>
    <message>
        <source>Congratulations! You&apos;ve got a high score. Please enter your name:</source>
        <translation>Bravo! Tu as un des meilleurs pointages. Entre ton nom&#xa0;:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Leave 3D Province shapes on the map as you play</source>
        <translation>Laisser les provinces en 3D sur la carte</translation>
    </message>
    <message>
        <source>Leave name buttons highlighed as you play</source>
        <translation>Laisser les boutons de noms en couleur</translation>
    </message>
    <message>
        <source>Play Capital Cities</source>
        <translation>Jouer avec les capitales</translation>
    </message>
    <message>
        <source>Maplore:   Press F1 for help</source>
        <translation>Maplore&#xa0;:   F1 pour l’aide</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Pick Provinces</source>
        <translation>Situer les provinces</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Tout trouver</translation>
    </message>
    <message>
        <source>Pick Names</source>
        <translation>Nommer les provinces</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Palmarès</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>S’exercer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progrès</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>GAMES:</source>
        <translation>JEUX&#xa0;:</translation>
    </message>
    <message>
        <source>SCORING POINTS:</source>
        <translation>POINTAGE&#xa0;:</translation>
    </message>
    <message>
        <source>HELP:</source>
        <translation>AIDE&#xa0;:</translation>
    </message>
    <message>
        <source>OPTIONS:</source>
        <translation>OPTIONS&#xa0;:</translation>
    </message>
    <message>
        <source>PICK PROVINCES: The game displays a name of a Province in the lower left corner of the map and you have to click on the map where the Province is. The name buttons at the bottom of the screen turn green if you get it right and red if you get it wrong.</source>
        <translation>SITUER LES PROVINCES&#xa0;: le nom d’une province s’affiche dans le coin inférieur gauche de la carte; clique sur la carte là où elle se trouve. Les boutons de noms au bas de l’écran deviennent verts si tu as raison, rouges si tu te trompes.</translation>
    </message>
    <message>
        <source>PICK NAMES: The game flashes a Province on the map, and you have to click the name button of that Province at the bottom of the screen. If you get the Province right, the button turns green. If you get it wrong, it turns red.</source>
        <translation>NOMMER LES PROVINCES&#xa0;: une province clignote sur la carte; clique sur le bouton de son nom au bas de l’écran. Si tu as raison, le bouton devient vert. Si tu te trompes, il devient rouge.</translation>
    </message>
    <message>
        <source>FIND ALL: The game displays a Province name in the lower left corner of the map and you click where the Province is on the map. The game doesn&apos;t end until you&apos;ve clicked all the Provinces. There is no MEGA-BONUS in this game...just points for best times.</source>
        <translation>TOUT TROUVER&#xa0;: le nom d’une province s’affiche dans le coin inférieur gauche de la carte; clique là où elle se trouve. La partie dure jusqu’à ce que tu aies trouvé toutes les provinces. Pas de MÉGA-BONI dans ce jeu... seulement des points pour les meilleurs temps.</translation>
    </message>
    <message>
        <source>Press F1 to display the names of the Provinces. Press F1 again to return to the game. </source>
        <translation>F1 affiche les noms des provinces. F1 de nouveau ramène au jeu. </translation>
    </message>
    <message>
        <source>You can set the game to leave 3D blocks of the Provinces to make it easier to find the remaining Provinces as you play. You can also set the name buttons to highlight colors as you play which also makes it easier to find the remaining Provinces in Pick Names. Press &apos;-&apos; or &apos;+&apos; to decrease or increase color brightness of the Provinces.</source>
        <translation>Tu peux laisser les provinces en 3D sur la carte pour mieux repérer celles qui restent. Tu peux aussi laisser les boutons de noms en couleur, ce qui aide à trouver les provinces qui restent dans Nommer les provinces. Appuie sur «&#xa0;-&#xa0;» ou «&#xa0;+&#xa0;» pour baisser ou hausser la luminosité des provinces.</translation>
    </message>
    <message>
        <source>TIME-BONUS - You get 10 points for every second you finish the game in under 60 seconds.</source>
        <translation>BONI DE TEMPS - Tu gagnes 10 points par seconde de moins que 60 secondes.</translation>
    </message>
    <message>
        <source>DEMERIT-POINTS - You lose 100 points for every Province you get wrong.</source>
        <translation>POINTS DE DÉMÉRITE - Tu perds 100 points par province ratée.</translation>
    </message>
    <message>
        <source>MEGA-BONUS - You get 500 points if you get all the Provinces right.</source>
        <translation>MÉGA-BONI - Tu gagnes 500 points si tu trouves toutes les provinces sans faute.</translation>
    </message>
    <message>
        <source>Maplore Help</source>
        <translation>Aide de Maplore</translation>
    </message>
    <message>
        <source>Maplore is a fun way to memorize the locations of all the Provinces of Canada.</source>
        <translation>Maplore est une façon amusante d’apprendre où se trouvent toutes les provinces du Canada.</translation>
    </message>
</context>
<context>
    <name>GameReview</name>
    <message>
        <source>nothing</source>
        <translation>rien</translation>
    </message>
    <message>
        <source>%1, twice</source>
        <translation>%1, deux fois</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n times</source>
        <translation>
            <numerusform>%1, %n fois</numerusform>
            <numerusform>%1, %n fois</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 – you chose %2</source>
        <translation>%1 – tu as choisi %2</translation>
    </message>
    <message>
        <source>%1 – you clicked %2</source>
        <translation>%1 – tu as cliqué sur %2</translation>
    </message>
    <message>
        <source>, then </source>
        <comment>after a chosen name</comment>
        <translation>, puis </translation>
    </message>
    <message>
        <source>, then </source>
        <comment>after a clicked place</comment>
        <translation>, puis sur </translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>Find All Provinces High Scores</source>
        <translation>Palmarès – Tout trouver</translation>
    </message>
    <message>
        <source>Pick Names High Scores</source>
        <translation>Palmarès – Nommer les provinces</translation>
    </message>
    <message>
        <source>Pick Provinces High Scores</source>
        <translation>Palmarès – Situer les provinces</translation>
    </message>
    <message>
        <source>Clear The Pick Provinces High Score List?</source>
        <translation>Effacer le palmarès de «&#xa0;Situer les provinces&#xa0;»?</translation>
    </message>
    <message>
        <source>Clear The Pick Names High Score List?</source>
        <translation>Effacer le palmarès de «&#xa0;Nommer les provinces&#xa0;»?</translation>
    </message>
    <message>
        <source>Clear The Find All Provinces High Score List?</source>
        <translation>Effacer le palmarès de «&#xa0;Tout trouver&#xa0;»?</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Palmarès</translation>
    </message>
    <message>
        <source>Highest Scores</source>
        <translation>Meilleurs pointages</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pointage</translation>
    </message>
    <message>
        <source>Erase Pick Provinces</source>
        <translation>Effacer Situer</translation>
    </message>
    <message>
        <source>Erase Pick Names</source>
        <translation>Effacer Nommer</translation>
    </message>
    <message>
        <source>Erase Find All</source>
        <translation>Effacer Tout trouver</translation>
    </message>
    <message>
        <source>High Scores – %1</source>
        <translation>Palmarès – %1</translation>
    </message>
</context>
<context>
    <name>Leaderboard</name>
    <message>
        <source>This game&apos;s score stays on this computer; it is not sent to the server later.</source>
        <translation>Le pointage de cette partie reste sur cet ordinateur; il ne sera pas envoyé au serveur plus tard.</translation>
    </message>
    <message>
        <source>The lists of this computer are shown instead.</source>
        <translation>Les listes de cet ordinateur sont affichées à la place.</translation>
    </message>
    <message>
        <source>The leaderboard server %1 cannot be used: %2</source>
        <translation>Le serveur du palmarès %1 ne peut pas être utilisé&#xa0;: %2</translation>
    </message>
    <message>
        <source>The leaderboard server %1: %2</source>
        <translation>Serveur du palmarès %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>MistakesLink</name>
    <message>
        <source>Show my mistakes</source>
        <translation>Voir mes erreurs</translation>
    </message>
</context>
<context>
    <name>MistakesWindow</name>
    <message>
        <source>Your Mistakes</source>
        <translation>Tes erreurs</translation>
    </message>
    <message>
        <source>What you missed before leaving the game</source>
        <translation>Ce que tu as raté avant de quitter la partie</translation>
    </message>
    <message>
        <source>What you missed</source>
        <translation>Ce que tu as raté</translation>
    </message>
    <message>
        <source>No mistakes: well done!</source>
        <translation>Aucune erreur&#xa0;: bravo!</translation>
    </message>
    <message>
        <source>Practise these now</source>
        <translation>Les pratiquer maintenant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Map of your answers: no mistakes</source>
        <translation>Carte de tes réponses&#xa0;: aucune erreur</translation>
    </message>
    <message>
        <source>Map of your mistakes: %1</source>
        <translation>Carte de tes erreurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>Your mistakes: %1</source>
        <translation>Tes erreurs : %1</translation>
    </message>
</context>
<context>
    <name>PracticeSummary</name>
    <message>
        <source>Your Practice</source>
        <translation>Ton exercice</translation>
    </message>
    <message>
        <source>Practice result</source>
        <translation>Résultat de l’exercice</translation>
    </message>
    <message>
        <source>What was practised</source>
        <translation>Ce que tu as pratiqué</translation>
    </message>
    <message>
        <source>Now better known</source>
        <translation>Maintenant mieux connu</translation>
    </message>
    <message>
        <source>Missed this time</source>
        <translation>Raté cette fois</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close the practice summary</source>
        <translation>Fermer le résumé de l’exercice</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Never asked</source>
        <translation>Jamais demandé</translation>
    </message>
    <message>
        <source>Missed last</source>
        <translation>Raté la dernière fois</translation>
    </message>
    <message>
        <source>Right once</source>
        <translation>Réussi une fois</translation>
    </message>
    <message>
        <source>Right twice</source>
        <translation>Réussi deux fois</translation>
    </message>
    <message>
        <source>Known</source>
        <translation>Connu</translation>
    </message>
</context>
<context>
    <name>ProgressStore</name>
    <message>
        <source>Your progress could not be recorded in %1 (%2). It is not recorded for the rest of this session; your games and scores are not affected.</source>
        <translation>Tes progrès n’ont pas pu être enregistrés dans %1 (%2). Ils ne seront pas enregistrés pour le reste de cette séance; tes parties et tes pointages ne sont pas touchés.</translation>
    </message>
    <message>
        <source>The folder %1 for your progress could not be made. Your progress is not recorded this session.</source>
        <translation>Le dossier %1 de tes progrès n’a pas pu être créé. Tes progrès ne sont pas enregistrés pendant cette séance.</translation>
    </message>
    <message>
        <source>Your progress file %1 cannot be written. It is left as it is, and your progress is not recorded this session.</source>
        <translation>Ton fichier de progrès %1 ne peut pas être modifié. Il est laissé tel quel, et tes progrès ne sont pas enregistrés pendant cette séance.</translation>
    </message>
    <message>
        <source>Your progress file %1 was written by a newer version of Maplore. It is left as it is, and your progress is not recorded this session.</source>
        <translation>Ton fichier de progrès %1 a été écrit par une version plus récente de Maplore. Il est laissé tel quel, et tes progrès ne sont pas enregistrés pendant cette séance.</translation>
    </message>
    <message>
        <source>Your progress file %1 is damaged and could not be renamed. Your progress is not recorded this session.</source>
        <translation>Ton fichier de progrès %1 est endommagé et n’a pas pu être renommé. Tes progrès ne sont pas enregistrés pendant cette séance.</translation>
    </message>
    <message>
        <source>Your progress file %1 was damaged. It has been renamed to %2 and your progress starts afresh.</source>
        <translation>Ton fichier de progrès %1 était endommagé. Il a été renommé %2 et tes progrès repartent à zéro.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Pick Provinces</source>
        <translation>Situer les provinces</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Tout trouver</translation>
    </message>
    <message>
        <source>Pick Names</source>
        <translation>Nommer les provinces</translation>
    </message>
    <message>
        <source>Your Progress</source>
        <translation>Tes progrès</translation>
    </message>
    <message>
        <source>What you know</source>
        <translation>Ce que tu connais</translation>
    </message>
    <message>
        <source>Capital cities</source>
        <translation>Capitales</translation>
    </message>
    <message>
        <source>Show capital cities</source>
        <translation>Afficher les capitales</translation>
    </message>
    <message>
        <source>Record of the chosen province</source>
        <translation>Bilan de la province choisie</translation>
    </message>
    <message>
        <source>Forget my progress</source>
        <translation>Oublier mes progrès</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 scores over time</source>
        <translation>%1&#xa0;: pointages au fil du temps</translation>
    </message>
    <message>
        <source>Map of what you know</source>
        <translation>Carte de ce que tu connais</translation>
    </message>
    <message>
        <source>Asked: %1</source>
        <translation>Demandé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>Réussi&#xa0;: %1</translation>
    </message>
    <message>
        <source>Last seen: %1</source>
        <translation>Vu la dernière fois&#xa0;: %1</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Typical time: %1</source>
        <translation>Temps habituel&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1&#xa0;s</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>aucun encore</translation>
    </message>
    <message>
        <source>Forget all your progress? Your high scores are kept.</source>
        <translation>Oublier tous tes progrès? Tes meilleurs pointages sont conservés.</translation>
    </message>
    <message>
        <source>Last game</source>
        <translation>Dernière partie</translation>
    </message>
    <message>
        <source>Mistakes of the last game</source>
        <translation>Erreurs de la dernière partie</translation>
    </message>
</context>
<context>
    <name>ScoreChart</name>
    <message>
        <source>No finished games yet</source>
        <translation>Aucune partie terminée pour l’instant</translation>
    </message>
    <message numerus="yes">
        <source>%n finished games from %1 to %2, scores from %3 to %4</source>
        <translation>
            <numerusform>%n partie terminée du %1 au %2, pointages de %3 à %4</numerusform>
            <numerusform>%n parties terminées du %1 au %2, pointages de %3 à %4</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScoreSummary</name>
    <message>
        <source>Your Time was %1</source>
        <translation>Ton temps&#xa0;: %1</translation>
    </message>
    <message>
        <source>Time Bonus = %1 points</source>
        <translation>Boni de temps = %1 points</translation>
    </message>
    <message>
        <source>Mega Bonus for All Provinces = %1 points</source>
        <translation>Méga-boni sans faute = %1 points</translation>
    </message>
    <message>
        <source>Your Score = Game Aborted</source>
        <translation>Ton pointage = partie abandonnée</translation>
    </message>
    <message>
        <source>Your Score = %1 points</source>
        <translation>Ton pointage = %1 points</translation>
    </message>
    <message numerus="yes">
        <source>%n Provinces wrong = -%1 points</source>
        <translation>
            <numerusform>%n province ratée = -%1 points</numerusform>
            <numerusform>%n provinces ratées = -%1 points</numerusform>
        </translation>
    </message>
</context>
</TS>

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
        <translation>Vider «&#xa0;Situer&#xa0;»</translation>
    </message>
    <message>
        <source>Erase Pick Names</source>
        <translation>Vider «&#xa0;Nommer&#xa0;»</translation>
    </message>
    <message>
        <source>Erase Find All</source>
        <translation>Vider «&#xa0;Tout trouver&#xa0;»</translation>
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
    <name>ClassConnection</name>
    <message>
        <source>The class server %1 cannot be used: %2</source>
        <translation>Le serveur de la classe %1 ne peut pas être utilisé&#xa0;: %2</translation>
    </message>
    <message>
        <source>The class server %1: %2</source>
        <translation>Le serveur de la classe %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>refused (%1)</source>
        <translation>refusé (%1)</translation>
    </message>
    <message>
        <source>the server has no class progress yet; its administrator runs leaderboard_upgrade.sql (%1)</source>
        <translation>le serveur ne garde pas encore les progrès de la classe; son administrateur exécute leaderboard_upgrade.sql (%1)</translation>
    </message>
</context>
<context>
    <name>ClassGridView</name>
    <message>
        <source>Pupils by province</source>
        <translation>Élèves par province</translation>
    </message>
    <message numerus="yes">
        <source>%n pupils</source>
        <translation>
            <numerusform>%n élève</numerusform>
            <numerusform>%n élèves</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ClassRules</name>
    <message>
        <source>Nobody knows it</source>
        <translation>Personne ne la connaît</translation>
    </message>
    <message>
        <source>Under a quarter know it</source>
        <translation>Moins du quart la connaît</translation>
    </message>
    <message>
        <source>A quarter or more</source>
        <translation>Le quart ou plus</translation>
    </message>
    <message>
        <source>Half or more</source>
        <translation>La moitié ou plus</translation>
    </message>
    <message>
        <source>Three quarters or more</source>
        <translation>Les trois quarts ou plus</translation>
    </message>
    <message numerus="yes">
        <source>%n times</source>
        <translation>
            <numerusform>%n fois</numerusform>
            <numerusform>%n fois</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupils</source>
        <translation>
            <numerusform>%n élève</numerusform>
            <numerusform>%n élèves</numerusform>
        </translation>
    </message>
    <message>
        <source>asked %1, clicked %2: %3 by %4</source>
        <translation>demandé %1, cliqué %2&#xa0;: %3 par %4</translation>
    </message>
</context>
<context>
    <name>ClassWindow</name>
    <message>
        <source>Pick Provinces</source>
        <translation>Choisir les provinces</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Tout trouver</translation>
    </message>
    <message>
        <source>Pick Names</source>
        <translation>Choisir les noms</translation>
    </message>
    <message>
        <source>Class Progress</source>
        <translation>Progrès de la classe</translation>
    </message>
    <message>
        <source>What your class knows</source>
        <translation>Ce que votre classe connaît</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Classe</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Ce mois-ci</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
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
        <source>Class views</source>
        <translation>Vues de la classe</translation>
    </message>
    <message>
        <source>Pupils</source>
        <translation>Élèves</translation>
    </message>
    <message>
        <source>Class map</source>
        <translation>Carte de la classe</translation>
    </message>
    <message>
        <source>Each pupil</source>
        <translation>Chaque élève</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Map of what the class knows</source>
        <translation>Carte de ce que la classe connaît</translation>
    </message>
    <message>
        <source>Each pupil&apos;s games</source>
        <translation>Les parties de chaque élève</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Élève</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Parties</translation>
    </message>
    <message>
        <source>Last played</source>
        <translation>Dernière partie</translation>
    </message>
    <message>
        <source>%1 scores over time</source>
        <translation>Pointages de %1 dans le temps</translation>
    </message>
    <message>
        <source>Record of the chosen pupil and province</source>
        <translation>Bilan de l’élève et de la province choisis</translation>
    </message>
    <message>
        <source>Most frequent confusions</source>
        <translation>Confusions les plus fréquentes</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>class-%1.csv</source>
        <translation>classe-%1.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation>Format du papier</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettre</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimer en PDF</translation>
    </message>
    <message>
        <source>class-%1.pdf</source>
        <translation>classe-%1.pdf</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Erase the class&apos;s high scores</source>
        <translation>Effacer les records de la classe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Your login teaches no class on this server. The server&apos;s administrator lists your classes.</source>
        <translation>Votre compte n’enseigne à aucune classe sur ce serveur. L’administrateur du serveur inscrit vos classes.</translation>
    </message>
    <message>
        <source>%1% know it</source>
        <translation>%1&#xa0;% la connaissent</translation>
    </message>
    <message>
        <source>None yet</source>
        <translation>Aucune pour l’instant</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>Le fichier %1 n’a pas pu être écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>Classe %1</translation>
    </message>
    <message>
        <source>The report %1 could not be written.</source>
        <translation>Le rapport %1 n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Class %1: %2</source>
        <translation>Classe %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Imprimé le %1</translation>
    </message>
    <message>
        <source>Erase the high-score lists of class %1? This cannot be undone.</source>
        <translation>Effacer les listes de records de la classe %1? Cette action est définitive.</translation>
    </message>
    <message>
        <source>The high-score lists of class %1 are erased.</source>
        <translation>Les listes de records de la classe %1&#xa0;sont effacées.</translation>
    </message>
    <message>
        <source>The class view needs the class&apos;s server, and none is set up: the administrator sets the leaderboard&apos;s host.</source>
        <translation>La vue de la classe a besoin du serveur de la classe, et aucun n’est configuré&#xa0;: l’administrateur indique l’hôte du palmarès.</translation>
    </message>
    <message>
        <source>The class view is for teachers. The login %1 is a pupil&apos;s: your own progress is in the Progress window.</source>
        <translation>La vue de la classe est réservée aux enseignants. Le compte %1 est celui d’un élève&#xa0;: tes propres progrès sont dans la fenêtre Progrès.</translation>
    </message>
    <message>
        <source>Remove this pupil&apos;s high scores</source>
        <translation>Retirer les records de cet élève</translation>
    </message>
    <message>
        <source>Remove the high-score entries of %1 from the lists of class %2? This cannot be undone.</source>
        <translation>Retirer les records de %1 des listes de la classe %2&#xa0;? Cette action est définitive.</translation>
    </message>
    <message>
        <source>The high-score entries of %1 are removed from the lists of class %2.</source>
        <translation>Les records de %1 sont retirés des listes de la classe %2.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Carte</translation>
    </message>
</context>
<context>
    <name>ErrorPath</name>
    <message>
        <source>Run-time error &apos;%1&apos;:

%2</source>
        <translation>Erreur d’exécution %1&#xa0;:

%2</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Invalid file format: the outline file %1 forms no region</source>
        <translation>Format de fichier non valide&#xa0;: le fichier de contour %1 ne forme aucune région</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Fichier ou dossier introuvable</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Plus d’espace libre sur le disque</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>C’est un dossier</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Ce n’est pas un dossier</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Le fichier existe déjà</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Indice hors limites</translation>
    </message>
    <message>
        <source>No region to save</source>
        <translation>Aucune région à enregistrer</translation>
    </message>
    <message>
        <source>Unable to determine size of region</source>
        <translation>Impossible de déterminer la taille de la région</translation>
    </message>
    <message>
        <source>Unable to get region data</source>
        <translation>Impossible d’obtenir les données de la région</translation>
    </message>
    <message>
        <source>Invalid picture (%1): %2</source>
        <translation>Image non valide (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>Type mismatch: the value &quot;%1&quot; of %2\%3\%4 in %5 cannot be converted</source>
        <translation>Type incompatible&#xa0;: la valeur «&#xa0;%1&#xa0;» de %2\%3\%4 dans %5 ne peut pas être convertie</translation>
    </message>
    <message>
        <source>The high-score file is not open</source>
        <translation>Le fichier des palmarès n’est pas ouvert</translation>
    </message>
    <message>
        <source>%1: the high-score file %2</source>
        <translation>%1&#xa0;: le fichier des palmarès %2</translation>
    </message>
    <message>
        <source>Invalid file format: the map file %1: %2</source>
        <translation>Format de fichier non valide&#xa0;: le fichier de carte %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the field %1 is missing or not as expected</source>
        <translation>le champ %1 manque ou n’est pas comme attendu</translation>
    </message>
    <message>
        <source>no item has the key %1</source>
        <translation>aucun élément n’a la clé %1</translation>
    </message>
    <message>
        <source>it is not a JSON object (%1)</source>
        <translation>ce n’est pas un objet JSON (%1)</translation>
    </message>
    <message>
        <source>its format %1 is not one this program reads</source>
        <translation>son format %1 n’est pas lu par ce programme</translation>
    </message>
    <message>
        <source>the key %1 is used twice</source>
        <translation>la clé %1 est employée deux fois</translation>
    </message>
    <message>
        <source>the name buttons&apos; places are not each taken once</source>
        <translation>les places des boutons de noms ne sont pas prises une fois chacune</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Done!!</source>
        <translation>Terminé!</translation>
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
    <message>
        <source>Maplore: %1    Press F1 for help</source>
        <translation>Maplore&#xa0;: %1    F1 pour l’aide</translation>
    </message>
    <message>
        <source>%1 on the map</source>
        <comment>a shape&apos;s name for screen readers: what the item is, &quot;river&quot;</comment>
        <translation>%1 sur la carte</translation>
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
    <message>
        <source>Map: %1</source>
        <translation>Carte&#xa0;: %1</translation>
    </message>
    <message>
        <source>The chosen map cannot be played, so the game plays %1.

%2</source>
        <translation>La carte choisie ne peut pas être jouée&#xa0;: le jeu se joue sur la carte «&#xa0;%1&#xa0;».

%2</translation>
    </message>
    <message>
        <source>The map %1 cannot be played, so the game stays on %2.

%3</source>
        <translation>La carte «&#xa0;%1&#xa0;» ne peut pas être jouée&#xa0;: le jeu reste sur la carte «&#xa0;%2&#xa0;».

%3</translation>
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
        <translation>TOUT TROUVER&#xa0;: le nom d’une province s’affiche dans le coin inférieur gauche de la carte; clique là où elle se trouve. La partie dure jusqu’à ce que tu aies trouvé toutes les provinces. Pas de MÉGABONI dans ce jeu… seulement des points pour les meilleurs temps.</translation>
    </message>
    <message>
        <source>Press F1 to display the names of the Provinces. Press F1 again to return to the game. </source>
        <translation>Appuie sur F1 pour voir les noms des provinces; appuie encore pour revenir au jeu. </translation>
    </message>
    <message>
        <source>You can set the game to leave 3D blocks of the Provinces to make it easier to find the remaining Provinces as you play. You can also set the name buttons to highlight colors as you play which also makes it easier to find the remaining Provinces in Pick Names. Press &apos;-&apos; or &apos;+&apos; to decrease or increase color brightness of the Provinces.</source>
        <translation>Tu peux laisser les provinces en 3D sur la carte pour mieux repérer celles qui restent. Tu peux aussi laisser les boutons de noms en couleur, ce qui aide à trouver les provinces qui restent dans «&#xa0;Nommer les provinces&#xa0;». Appuie sur «&#xa0;-&#xa0;» ou «&#xa0;+&#xa0;» pour baisser ou hausser la luminosité des provinces.</translation>
    </message>
    <message>
        <source>TIME-BONUS - You get 10 points for every second you finish the game in under 60 seconds.</source>
        <translation>BONI DE TEMPS – Tu gagnes 10 points pour chaque seconde sous la minute.</translation>
    </message>
    <message>
        <source>DEMERIT-POINTS - You lose 100 points for every Province you get wrong.</source>
        <translation>POINTS DE DÉMÉRITE – Tu perds 100 points par province ratée.</translation>
    </message>
    <message>
        <source>MEGA-BONUS - You get 500 points if you get all the Provinces right.</source>
        <translation>MÉGABONI – Tu gagnes 500 points si tu trouves toutes les provinces sans faute.</translation>
    </message>
    <message>
        <source>Maplore Help</source>
        <translation>Aide de Maplore</translation>
    </message>
    <message>
        <source>Maplore is a fun way to memorize the locations of all the Provinces of Canada.</source>
        <translation>Maplore est une façon amusante d’apprendre où se trouvent toutes les provinces et tous les territoires du Canada.</translation>
    </message>
    <message>
        <source>%1: The game displays a name in the lower left corner of the map and you have to click on the map where that place is. The name buttons at the bottom of the screen turn green if you get it right and red if you get it wrong.</source>
        <translation>%1&#xa0;: un nom s’affiche dans le coin inférieur gauche de la carte; clique sur la carte là où se trouve ce lieu. Les boutons de noms au bas de l’écran deviennent verts si tu as raison, rouges si tu te trompes.</translation>
    </message>
    <message>
        <source>%1: The game flashes a place on the map, and you have to click the name button of that place at the bottom of the screen. If you get it right, the button turns green. If you get it wrong, it turns red.</source>
        <translation>%1&#xa0;: un lieu clignote sur la carte; clique sur le bouton de son nom au bas de l’écran. Si tu as raison, le bouton devient vert. Si tu te trompes, il devient rouge.</translation>
    </message>
    <message>
        <source>FIND ALL: The game displays a name in the lower left corner of the map and you click where that place is on the map. The game doesn&apos;t end until you&apos;ve clicked them all. There is no MEGA-BONUS in this game...just points for best times.</source>
        <translation>TOUT TROUVER&#xa0;: un nom s’affiche dans le coin inférieur gauche de la carte; clique là où se trouve ce lieu. La partie dure jusqu’à ce que tu les aies tous trouvés. Pas de MÉGABONI dans ce jeu… seulement des points pour les meilleurs temps.</translation>
    </message>
    <message>
        <source>Press F1 to display the names on the map. Press F1 again to return to the game. </source>
        <translation>Appuie sur F1 pour voir les noms sur la carte; appuie encore pour revenir au jeu. </translation>
    </message>
    <message>
        <source>You can set the game to leave 3D blocks on the map to make it easier to find the places that remain as you play. You can also set the name buttons to highlight colors as you play which also makes it easier to find the names that remain in %1. Press &apos;-&apos; or &apos;+&apos; to decrease or increase color brightness of the map.</source>
        <translation>Tu peux laisser les lieux en 3D sur la carte pour mieux repérer ceux qui restent. Tu peux aussi laisser les boutons de noms en couleur, ce qui aide à trouver les noms qui restent dans «&#xa0;%1&#xa0;». Appuie sur «&#xa0;-&#xa0;» ou «&#xa0;+&#xa0;» pour baisser ou hausser la luminosité de la carte.</translation>
    </message>
    <message>
        <source>TIME-BONUS - You get 10 points for every second you finish the game in under %1 seconds.</source>
        <translation>BONI DE TEMPS – Tu gagnes 10 points pour chaque seconde sous les %1 secondes.</translation>
    </message>
    <message>
        <source>DEMERIT-POINTS - You lose 100 points for every one you get wrong.</source>
        <translation>POINTS DE DÉMÉRITE – Tu perds 100 points par réponse ratée.</translation>
    </message>
    <message>
        <source>MEGA-BONUS - You get 500 points if you get them all right.</source>
        <translation>MÉGABONI – Tu gagnes 500 points si tu les trouves tous sans faute.</translation>
    </message>
    <message>
        <source>Maplore is a fun way to memorize the locations of %1.</source>
        <translation>Maplore est une façon amusante d’apprendre où se trouvent %1.</translation>
    </message>
</context>
<context>
    <name>GameModes</name>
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
        <source>Practice</source>
        <translation>S’exercer</translation>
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
        <source>, then </source>
        <comment>after a chosen name</comment>
        <translation>, puis sur </translation>
    </message>
    <message>
        <source>, then </source>
        <comment>after a clicked place</comment>
        <translation>, puis sur </translation>
    </message>
    <message>
        <source>%1 – you chose %2</source>
        <translation>%1 – tu as choisi %2</translation>
    </message>
    <message>
        <source>%1 – you clicked %2</source>
        <translation>%1 – tu as cliqué sur %2</translation>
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
        <translation>Vider le palmarès de «&#xa0;Situer les provinces&#xa0;»?</translation>
    </message>
    <message>
        <source>Clear The Pick Names High Score List?</source>
        <translation>Vider le palmarès de «&#xa0;Nommer les provinces&#xa0;»?</translation>
    </message>
    <message>
        <source>Clear The Find All Provinces High Score List?</source>
        <translation>Vider le palmarès de «&#xa0;Tout trouver&#xa0;»?</translation>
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
        <translation>Vider «&#xa0;Situer&#xa0;»</translation>
    </message>
    <message>
        <source>Erase Pick Names</source>
        <translation>Vider «&#xa0;Nommer&#xa0;»</translation>
    </message>
    <message>
        <source>Erase Find All</source>
        <translation>Vider «&#xa0;Tout trouver&#xa0;»</translation>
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
        <translation>Les palmarès de cet ordinateur sont affichés à la place.</translation>
    </message>
    <message>
        <source>The leaderboard server %1 cannot be used: %2</source>
        <translation>Le serveur du palmarès %1 ne peut pas être utilisé&#xa0;: %2</translation>
    </message>
    <message>
        <source>The leaderboard server %1: %2</source>
        <translation>Serveur du palmarès %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the setting %1 (&quot;%2&quot;) is not a port number</source>
        <translation>le réglage %1 («&#xa0;%2&#xa0;») n’est pas un numéro de port</translation>
    </message>
    <message>
        <source>the setting %1 (&quot;%2&quot;) is not one of %3</source>
        <translation>le réglage %1 («&#xa0;%2&#xa0;») n’est pas une de ces valeurs&#xa0;: %3</translation>
    </message>
    <message>
        <source>the setting %1 is empty</source>
        <translation>le réglage %1 est vide</translation>
    </message>
    <message>
        <source>the certificate or password file&apos;s name contains &apos;;&apos;</source>
        <translation>le nom du fichier de certificat ou de mots de passe contient «&#xa0;;&#xa0;»</translation>
    </message>
    <message>
        <source>The leaderboard password in %1 is not used: a password is taken only from your own settings file or from ~/.pgpass.</source>
        <translation>Le mot de passe du palmarès dans %1 n’est pas utilisé&#xa0;: un mot de passe n’est pris que dans ton propre fichier de réglages ou dans ~/.pgpass.</translation>
    </message>
    <message>
        <source>%1 holds the leaderboard password and can be read by other users (chmod 600 it).</source>
        <translation>%1 contient le mot de passe du palmarès et peut être lu par d’autres utilisateurs (fais chmod 600).</translation>
    </message>
    <message>
        <source>%1 holds passwords and can be read by other users, so it is not used (chmod 600 it).</source>
        <translation>%1 contient des mots de passe et peut être lu par d’autres utilisateurs&#xa0;; il n’est donc pas utilisé (fais chmod 600).</translation>
    </message>
    <message>
        <source>The class&apos;s high-score lists can only be erased by its teacher.</source>
        <translation>Seul l’enseignant ou l’enseignante de la classe peut vider ses palmarès.</translation>
    </message>
    <message>
        <source>%1 is missing (the server needs leaderboard.sql)</source>
        <translation>%1 est introuvable (le serveur a besoin de leaderboard.sql)</translation>
    </message>
    <message>
        <source>no answer within %1 seconds (timeout); the operation was cancelled</source>
        <translation>aucune réponse en %1 secondes (délai dépassé)&#xa0;; l’opération a été annulée</translation>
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
        <source>Your mistakes: %1</source>
        <translation>Tes erreurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>Practise these now</source>
        <translation>Les réviser maintenant</translation>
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
        <translation>Ce que tu as révisé</translation>
    </message>
    <message>
        <source>Now better known</source>
        <translation>En progrès</translation>
    </message>
    <message>
        <source>Missed this time</source>
        <translation>Erreurs cette fois-ci</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close the practice summary</source>
        <translation>Fermer le résumé de l’exercice</translation>
    </message>
    <message>
        <source>Practice done!</source>
        <translation>Exercice terminé!</translation>
    </message>
    <message>
        <source>Practice stopped</source>
        <translation>Exercice interrompu</translation>
    </message>
    <message numerus="yes">
        <source>%n capitals</source>
        <translation>
            <numerusform>%n capitale</numerusform>
            <numerusform>%n capitales</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n provinces</source>
        <translation>
            <numerusform>%n province</numerusform>
            <numerusform>%n provinces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Practised %1 in %n questions</source>
        <translation>
            <numerusform>Tu as révisé %1 en %n question</numerusform>
            <numerusform>Tu as révisé %1 en %n questions</numerusform>
        </translation>
    </message>
    <message>
        <source>Now better known: none yet</source>
        <translation>En progrès&#xa0;: aucune pour l’instant</translation>
    </message>
    <message>
        <source>Now better known: %1</source>
        <translation>En progrès&#xa0;: %1</translation>
    </message>
    <message>
        <source>No misses: well done!</source>
        <translation>Aucune erreur&#xa0;: bravo!</translation>
    </message>
    <message>
        <source>Missed this time: %1</source>
        <translation>Erreurs cette fois-ci&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Never asked</source>
        <translation>Jamais demandée</translation>
    </message>
    <message>
        <source>Missed last</source>
        <translation>Ratée la dernière fois</translation>
    </message>
    <message>
        <source>Right once</source>
        <translation>Réussie une fois</translation>
    </message>
    <message>
        <source>Right twice</source>
        <translation>Réussie deux fois</translation>
    </message>
    <message>
        <source>Known</source>
        <translation>Connue</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1&#xa0;s</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>pas encore mesuré</translation>
    </message>
    <message>
        <source>Asked: %1</source>
        <translation>Questions posées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>Bonnes réponses&#xa0;: %1</translation>
    </message>
    <message>
        <source>Last seen: %1</source>
        <translation>Dernière fois&#xa0;: %1</translation>
    </message>
    <message>
        <source>Typical time: %1</source>
        <translation>Temps habituel&#xa0;: %1</translation>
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
    <message>
        <source>Your progress on this computer is forgotten, but not on the class server: %1. Forget it again when the server is back.</source>
        <translation>Tes progrès sont oubliés sur cet ordinateur, mais pas sur le serveur de la classe&#xa0;: %1. Oublie-les de nouveau quand le serveur sera revenu.</translation>
    </message>
    <message>
        <source>Your answers could not be sent to the class server: %1. They are kept on this computer and sent after a later game.</source>
        <translation>Tes réponses n’ont pas pu être envoyées au serveur de la classe&#xa0;: %1. Elles sont gardées sur cet ordinateur et seront envoyées après une prochaine partie.</translation>
    </message>
    <message>
        <source>The class server refused a game of yours: %1. It is kept on this computer only.</source>
        <translation>Le serveur de la classe a refusé une de tes parties&#xa0;: %1. Elle est gardée sur cet ordinateur seulement.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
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
        <source>Forget all your progress? Your high scores are kept.</source>
        <translation>Oublier tous tes progrès? Tes meilleurs pointages sont conservés.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a place: how well it is known</comment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Last game</source>
        <translation>Dernière partie</translation>
    </message>
    <message>
        <source>Mistakes of the last game</source>
        <translation>Erreurs de la dernière partie</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Classe</translation>
    </message>
    <message>
        <source>Your class&apos;s progress</source>
        <translation>Les progrès de votre classe</translation>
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
    <name>ScoreFile</name>
    <message>
        <source>the program folder&apos;s high-score file and its folder can be written</source>
        <translation>le fichier des palmarès du dossier du programme et ce dossier sont modifiables</translation>
    </message>
    <message>
        <source>the program folder has no high-score file</source>
        <translation>le dossier du programme n’a pas de fichier des palmarès</translation>
    </message>
    <message>
        <source>the program folder has no high-score file and cannot be written</source>
        <translation>le dossier du programme n’a pas de fichier des palmarès et n’est pas modifiable</translation>
    </message>
    <message>
        <source>the program folder&apos;s high-score file cannot be written</source>
        <translation>le fichier des palmarès du dossier du programme n’est pas modifiable</translation>
    </message>
    <message>
        <source>the program folder cannot be written</source>
        <translation>le dossier du programme n’est pas modifiable</translation>
    </message>
</context>
<context>
    <name>ScoreSummary</name>
    <message>
        <source>Your Time was %1</source>
        <translation>Ton temps&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>Time Bonus = %1 points</source>
        <translation>
            <numerusform>Boni de temps = %1 point</numerusform>
            <numerusform>Boni de temps = %1 points</numerusform>
        </translation>
    </message>
    <message>
        <source>Your Score = Game Aborted</source>
        <translation>Ton pointage = partie abandonnée</translation>
    </message>
    <message numerus="yes">
        <source>%n Provinces wrong</source>
        <translation>
            <numerusform>%n province ratée</numerusform>
            <numerusform>%n provinces ratées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n points</source>
        <translation>
            <numerusform>-%n point</numerusform>
            <numerusform>-%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mega Bonus for All Provinces = %n points</source>
        <translation>
            <numerusform>Mégaboni sans faute = %n point</numerusform>
            <numerusform>Mégaboni sans faute = %n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your Score = %n points</source>
        <translation>
            <numerusform>Ton pointage = %n point</numerusform>
            <numerusform>Ton pointage = %n points</numerusform>
        </translation>
    </message>
</context>
</TS>

// The United States' 50 states and their capitals. Names in French as French and Quebec usage
// writes them; capitals' places from GeoNames (the name looked up is `geonames` where it differs).
// Washington, D.C. is drawn as land of its own and asked nowhere: it is no state.
const S = (key, en, fr, capital, places, extra = {}) => ({
  key, en, fr,
  capital: typeof capital === 'string' ? { en: capital, fr: capital } : capital,
  places, ...extra,
});

const items = [
  S('AL', 'Alabama', 'Alabama', 'Montgomery', ['Birmingham', 'Huntsville', 'Dothan']),
  S('AK', 'Alaska', 'Alaska', 'Juneau', ['Wasilla', 'Fairbanks', 'Bethel']),
  S('AZ', 'Arizona', 'Arizona', 'Phoenix', ['Tucson', 'Flagstaff', 'Kingman']),
  S('AR', 'Arkansas', 'Arkansas', 'Little Rock', ['Fort Smith', 'Jonesboro', 'Pine Bluff']),
  S('CA', 'California', 'Californie', 'Sacramento', ['Fresno', 'Redding', 'Bakersfield']),
  S('CO', 'Colorado', 'Colorado', 'Denver', ['Colorado Springs', 'Grand Junction', 'Pueblo']),
  S('CT', 'Connecticut', 'Connecticut', 'Hartford', ['Waterbury', 'Meriden', 'Middletown']),
  S('DE', 'Delaware', 'Delaware', 'Dover', ['Georgetown']),
  S('FL', 'Florida', 'Floride', 'Tallahassee', ['Orlando', 'Gainesville', 'Lakeland']),
  S('GA', 'Georgia', 'Géorgie', 'Atlanta', ['Macon', 'Athens', 'Albany']),
  S('HI', 'Hawaii', 'Hawaï', 'Honolulu', ['Hilo', 'Kahului']),
  S('ID', 'Idaho', 'Idaho', 'Boise', ['Pocatello', 'Idaho Falls', 'Twin Falls']),
  S('IL', 'Illinois', 'Illinois', 'Springfield', ['Peoria', 'Champaign', 'Rockford']),
  S('IN', 'Indiana', 'Indiana', 'Indianapolis', ['Fort Wayne', 'Bloomington', 'Lafayette']),
  S('IA', 'Iowa', 'Iowa', 'Des Moines', ['Cedar Rapids', 'Ames', 'Waterloo']),
  S('KS', 'Kansas', 'Kansas', 'Topeka', ['Wichita', 'Salina', 'Dodge City']),
  S('KY', 'Kentucky', 'Kentucky', 'Frankfort', ['Lexington', 'Bowling Green', 'Elizabethtown']),
  S('LA', 'Louisiana', 'Louisiane', { en: 'Baton Rouge', fr: 'Bâton-Rouge' }, ['Shreveport', 'Lafayette', 'Alexandria']),
  S('ME', 'Maine', 'Maine', 'Augusta', ['Bangor', 'Lewiston', 'Presque Isle']),
  S('MD', 'Maryland', 'Maryland', 'Annapolis', ['Frederick', 'Salisbury', 'Westminster']),
  S('MA', 'Massachusetts', 'Massachusetts', 'Boston', ['Worcester', 'Springfield', 'Pittsfield']),
  S('MI', 'Michigan', 'Michigan', 'Lansing', ['Grand Rapids', 'Kalamazoo', 'Marquette']),
  S('MN', 'Minnesota', 'Minnesota', { en: 'Saint Paul', fr: 'Saint-Paul' }, ['Minneapolis', 'Rochester', 'Bemidji']),
  S('MS', 'Mississippi', 'Mississippi', 'Jackson', ['Hattiesburg', 'Tupelo', 'Meridian']),
  S('MO', 'Missouri', 'Missouri', 'Jefferson City', ['Springfield', 'Columbia', 'Kirksville']),
  S('MT', 'Montana', 'Montana', 'Helena', ['Billings', 'Missoula', 'Great Falls']),
  S('NE', 'Nebraska', 'Nebraska', 'Lincoln', ['Grand Island', 'North Platte', 'Kearney']),
  S('NV', 'Nevada', 'Nevada', 'Carson City', ['Las Vegas', 'Elko', 'Winnemucca']),
  S('NH', 'New Hampshire', 'New Hampshire', 'Concord', ['Manchester', 'Berlin', 'Laconia']),
  S('NJ', 'New Jersey', 'New Jersey', 'Trenton', ['New Brunswick', 'Vineland', 'Toms River']),
  S('NM', 'New Mexico', 'Nouveau-Mexique', 'Santa Fe', ['Albuquerque', 'Las Cruces', 'Roswell']),
  S('NY', 'New York', 'New York', 'Albany', ['Syracuse', 'Binghamton', 'Utica']),
  S('NC', 'North Carolina', 'Caroline du Nord', 'Raleigh', ['Greensboro', 'Asheville', 'Fayetteville']),
  S('ND', 'North Dakota', 'Dakota du Nord', 'Bismarck', ['Minot', 'Jamestown', 'Dickinson']),
  S('OH', 'Ohio', 'Ohio', 'Columbus', ['Dayton', 'Akron', 'Lima']),
  S('OK', 'Oklahoma', 'Oklahoma', 'Oklahoma City', ['Tulsa', 'Lawton', 'Enid']),
  S('OR', 'Oregon', 'Oregon', 'Salem', ['Eugene', 'Bend', 'Medford']),
  S('PA', 'Pennsylvania', 'Pennsylvanie', 'Harrisburg', ['Pittsburgh', 'Allentown', 'State College']),
  S('RI', 'Rhode Island', 'Rhode Island', 'Providence', ['Cranston']),
  S('SC', 'South Carolina', 'Caroline du Sud', 'Columbia', ['Greenville', 'Florence', 'Orangeburg']),
  S('SD', 'South Dakota', 'Dakota du Sud', 'Pierre', ['Rapid City', 'Aberdeen', 'Mitchell']),
  S('TN', 'Tennessee', 'Tennessee', 'Nashville', ['Knoxville', 'Jackson', 'Murfreesboro']),
  S('TX', 'Texas', 'Texas', 'Austin', ['Dallas', 'Amarillo', 'San Antonio']),
  S('UT', 'Utah', 'Utah', 'Salt Lake City', ['Provo', 'Ogden', 'Cedar City']),
  S('VT', 'Vermont', 'Vermont', 'Montpelier', ['Rutland', 'Barre', 'Hyde Park']),
  S('VA', 'Virginia', 'Virginie', 'Richmond', ['Roanoke', 'Charlottesville', 'Lynchburg']),
  S('WA', 'Washington', 'Washington', 'Olympia', ['Spokane', 'Yakima', 'Wenatchee']),
  S('WV', 'West Virginia', 'Virginie-Occidentale', 'Charleston', ['Beckley', 'Elkins', 'Clarksburg']),
  S('WI', 'Wisconsin', 'Wisconsin', 'Madison', ['Eau Claire', 'Wausau', 'Oshkosh']),
  S('WY', 'Wyoming', 'Wyoming', 'Cheyenne', ['Casper', 'Laramie', 'Sheridan']),
];

// The small states' markers at sea (map pixels) and the names map's callouts.
const callout = (x, y) => ({ style: 'callout', centre: [x, y] });
const at = (x, y) => ({ style: 'inside', centre: [x, y] });
const placed = {
  MA: { marker: [608, 108], label: callout(578, 18) },
  RI: { marker: [606, 150], label: callout(592, 272), linesEn: ['Rhode Island'], linesFr: ['Rhode Island'] },
  CT: { marker: [588, 172], label: callout(592, 296) },
  NJ: { marker: [576, 196], label: callout(592, 320) },
  DE: { marker: [574, 220], label: callout(592, 344) },
  MD: { marker: [582, 244], label: callout(592, 368) },
  NH: { label: callout(515, 20) },
  VT: { marker: [548, 64], label: callout(455, 25) },
  // Inside, moved off a neighbour's label.
  NC: { label: at(530, 244), linesEn: ['North Carolina'], linesFr: ['Caroline du Nord'] },
  TN: { label: at(455, 240) },
  SC: { label: at(522, 276) },
  KY: { label: at(420, 212) },
  IL: { label: at(378, 160) },
  IN: { label: at(427, 160) },
  MS: { label: at(395, 270) },
  AL: { label: at(428, 309) },
  WV: { label: at(499, 174), linesEn: ['West Virginia'], linesFr: ['Virginie-', 'Occidentale'] },
};
for (const it of items) Object.assign(it, placed[it.key] || {});

export default {
  namesMapTextSize: 9,
  title: { en: 'The United States of America', fr: 'Les États-Unis d’Amérique' },
  itemNoun: { en: 'state', fr: 'État' },
  // The program's texts naming the items, in this map's words (see the README).
  texts: {
    "pickItems": {
      "en": "Pick States",
      "fr": "Situer les États"
    },
    "pickNames": {
      "en": "Pick Names",
      "fr": "Nommer les États"
    },
    "pickItemsHighScores": {
      "en": "Pick States High Scores",
      "fr": "Palmarès – Situer les États"
    },
    "findAllHighScores": {
      "en": "Find All States High Scores",
      "fr": "Palmarès – Tout trouver"
    },
    "pickNamesHighScores": {
      "en": "Pick Names High Scores",
      "fr": "Palmarès – Nommer les États"
    },
    "erasePickItems": {
      "en": "Erase Pick States",
      "fr": "Vider « Situer »"
    },
    "clearPickItems": {
      "en": "Clear The Pick States High Score List?",
      "fr": "Vider le palmarès de « Situer les États »?"
    },
    "clearFindAll": {
      "en": "Clear The Find All States High Score List?",
      "fr": "Vider le palmarès de « Tout trouver »?"
    },
    "clearPickNames": {
      "en": "Clear The Pick Names High Score List?",
      "fr": "Vider le palmarès de « Nommer les États »?"
    },
    "itemOnMap": {
      "en": "state on the map",
      "fr": "État sur la carte"
    },
    "mapWithNames": {
      "en": "map with state names",
      "fr": "carte avec les noms des États"
    },
    "leaveShapes": {
      "en": "Leave 3D State shapes on the map as you play",
      "fr": "Laisser les États en 3D sur la carte"
    },
    "allItems": {
      "en": "all the States of the United States",
      "fr": "tous les États des États-Unis"
    },
    "menuTagline": {
      "en": "Choose a game and find your way across the United States",
      "fr": "Choisis un jeu et pars à la découverte des États-Unis"
    },
    "pupilsByItem": {
      "en": "Pupils by state",
      "fr": "Élèves par État"
    },
    "itemRecord": {
      "en": "Record of the chosen state",
      "fr": "Bilan de l’État choisi"
    },
    "pupilItemRecord": {
      "en": "Record of the chosen pupil and state",
      "fr": "Bilan de l’élève et de l’État choisis"
    },
    "itemsWrong": {
      "en": [
        "%n state wrong",
        "%n states wrong"
      ],
      "fr": [
        "%n État raté",
        "%n États ratés"
      ]
    },
    "megaBonus": {
      "en": [
        "Mega Bonus for All States = %n point",
        "Mega Bonus for All States = %n points"
      ],
      "fr": [
        "Mégaboni sans faute = %n point",
        "Mégaboni sans faute = %n points"
      ]
    },
    "items": {
      "en": [
        "%n state",
        "%n states"
      ],
      "fr": [
        "%n État",
        "%n États"
      ]
    }
  },
  // Canada's 60 seconds for 13 items, scaled: round(60 x 50 / 13).
  scoring: { bonusSeconds: 231 },
  files: { items: 'states.geojson' },
  itemLayer: 'subunits',
  items,
  country: () => 'US',
  admin1: (it) => it.key,
  projection: { kind: 'albers', lat1_deg: 29.5, lat2_deg: 45.5, lon0_deg: -96, lat0_deg: 37.5 },
  projectionText: 'Albers equal-area conic on a sphere, standard parallels 29.5 N and 45.5 N, ' +
    'centred on 96 W, 37.5 N; Alaska and Hawaii in insets of their own',
  fitText: 'the 48 states joined to each other fill the map box less a margin, centred; each ' +
    "inset's state fills its frame",
  frame: [6, 6, 611, 400],
  insets: [
    { name: 'Alaska', keys: ['AK'], bounds: [-180, 51, -129.9, 72],
      projection: { kind: 'albers', lat1_deg: 55, lat2_deg: 65, lon0_deg: -154, lat0_deg: 50 },
      frame: [2, 356, 150, 112], fitFrame: [8, 362, 138, 100] },
    { name: 'Hawaii', keys: ['HI'], bounds: [-161, 18, -154, 23],
      projection: { kind: 'albers', lat1_deg: 8, lat2_deg: 18, lon0_deg: -157, lat0_deg: 3 },
      frame: [156, 392, 150, 76], fitFrame: [158, 394, 146, 72] },
  ],
  graticule: { parallels: [25, 50, 5], meridians: [-130, -60, 5], west: -135, east: -55, south: 20, north: 55 },
  palette: ['#f3e38e', '#b5d996', '#9dd5c8', '#cbbbe6', '#f2b9a2', '#f5d69a'],
  land: [
    { from: 'na', layer: 'subunits', pick: (g) => g.properties.gu === 'CAN', name: () => 'Canada', border: true },
    { from: 'na', layer: 'subunits', pick: (g) => g.id === 'DC', name: () => 'District of Columbia' },
    { from: 'na', pick: (g) => ['MEX', 'CUB', 'BHS', 'BMU'].includes(g.id), name: (g) => g.id === 'MEX' ? 'Mexico' : g.id, border: true },
  ],
  about: 'The 50 states of the United States, each with its capital. Washington, D.C. is no ' +
    'state: it is drawn as land of its own between Maryland and Virginia (`land.geojson`, ' +
    '"District of Columbia"), neither clickable nor asked. Alaska and Hawaii are drawn in framed ' +
    'insets at the lower left, each with its own Albers projection (`projection.json`, `insets`); ' +
    "a feature's `inset` property names the inset it is drawn in. Rhode Island, Delaware, " +
    'Connecticut, New Jersey, Maryland and Massachusetts hold no 12 x 12 square of pixels at 1x: ' +
    'each has a marker at sea (`map.json`, `marker`), a disc of radius 12 joined to it by a line.',
  takenFromNa: 'layer `subunits` (Admin 1, lakes variant): the states (`gu` = USA), the District ' +
    "of Columbia and Canada's provinces as land (one topology, so shared borders are identical); " +
    'layer `countries`: Mexico, Cuba, the Bahamas and Bermuda as land; layer `lakes`',
  takenFromWorld: 'nothing on this map',
  lookupText: 'state (GeoNames admin1 = the USPS code)',
  placesText: 'Three towns per state; Hawaii has two (Hilo, Kahului), Delaware and Rhode Island one ' +
    'each: the others that were tried fall within a pixel of a border or the coast at 1x.',
};
